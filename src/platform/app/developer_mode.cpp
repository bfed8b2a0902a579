/*
 * Holds one process-wide flag, off until set, shared by both functions.
 */
#include "platform/app/developer_mode.h"

namespace gw {
namespace {
bool gDeveloperMode = false;
}  // namespace

void SetDeveloperMode(bool on) { gDeveloperMode = on; }
bool DeveloperMode() { return gDeveloperMode; }

}  // namespace gw
