#pragma once
#include "screens/tool_shop_panel.h"

// The shop the screw tool button opens when no screws are left.
class ScrewShopPanel : public ToolShopPanel {
 public:
  ScrewShopPanel();
};
