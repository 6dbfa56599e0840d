/*
 * Forwards show and hide for a host view straight to ProgressHUD, so callers reach that library
 * only through this class.
 */
#include "core/HudIndicator.h"

#include "platform/ui/ProgressHUD.h"
#include "platform/UsingPlatform.h"

void HudIndicator::show(const std::shared_ptr<View>& host) { ProgressHUD::show(host); }

void HudIndicator::hide(const std::shared_ptr<View>& host) { ProgressHUD::hide(host); }
