#include "ui_probe.hpp"

namespace ui_testing {
ENGINE_COMPONENT(UiProbe);
}  // namespace ui_testing
