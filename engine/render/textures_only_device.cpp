#include "engine/render/textures_only_device.h"
