#pragma once
// Window tests on a private Xvfb display started by the test program itself (one for the process, as
// GTK connects once); skipped when Xvfb is not installed. Real clock: time passes while GLib's main
// loop spins.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/window/WindowHost.h"
#include "platform/foundation/ProcessObjects.h"
#include "tests/support/xserver/XScreenshot.h"
#include "tests/support/xserver/XvfbServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::available()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(xvfb().running()) << "Xvfb did not start";
        std::string reason;
        ASSERT_TRUE(WindowHost::openDisplay(reason)) << reason;
        endProcess();
    }
    void TearDown() override {
        host.reset();
        endProcess();
    }

    // As TestEnvironment does between cases, but the run loop stays on the real clock: the window runs it
    // inside GLib's main loop.
    static void endProcess() {
        RunLoop::main().reset();
        ProcessObjects::clear();
        RunLoop::main().reset();
    }

    static XvfbServer& xvfb() {
        static XvfbServer server;
        return server;
    }

    // Runs GLib's main loop (and so the app) until `done` holds or `seconds` of real time have passed.
    static bool spinUntil(const std::function<bool()>& done, double seconds = TestDeadline::kSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Wakes the blocking iterations now and then, so the deadline is seen.
        const guint tick = g_timeout_add(
            10, +[](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        bool met = done();
        while (!met && std::chrono::steady_clock::now() < deadline) {
            g_main_context_iteration(nullptr, TRUE);
            met = done();
        }
        g_source_remove(tick);
        return met;
    }
    static void spin(double seconds) {
        spinUntil([] { return false; }, seconds);
    }

    // Until the picture on screen is the latest and the X server has it.
    void settlePicture() {
        ASSERT_TRUE(spinUntil([&] { return !host->needsRepaint(); }));
        gdk_display_sync(gdk_display_get_default());
    }

    // Where the picture area's top-left corner is on the X screen.
    void pictureOrigin(int& x, int& y) const {
        gdk_window_get_origin(gtk_widget_get_window(host->pictureArea()), &x, &y);
    }

    // The picture area as the X server shows it.
    std::shared_ptr<Image> screenshot() const { return xScreenshot(host->pictureArea()); }

    std::unique_ptr<WindowHost> host;
};
