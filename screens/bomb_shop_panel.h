#pragma once
#include "screens/tool_shop_panel.h"

// The shop the bomb tool button opens when no bombs are left.
class BombShopPanel : public ToolShopPanel {
 public:
  BombShopPanel();
};
