#pragma once
// The platform the app runs on: one record of the facilities a backend provides.
// The backend (platform/qt, or a test) owns every part; the app only borrows them.

namespace plat {

class Runtime;          // runtime/runtime.h: clock, timers, frame loop, event queue
class Display;          // display/display.h: the display tree's root, stage and factories
class Transitions;      // transition/transitions.h: tweens of numeric properties
class Touch;            // touch/touch.h: hit testing, focus, taps, keys
class SceneManager;     // scene/scene-manager.h: scenes, go-to, overlays
class Http;             // net/http.h: asynchronous requests, downloads, remote images
class Files;            // files/files.h: documents, temporary and resource directories
class Native;           // native/native.h: alerts, exit, open URL, web view, media, share...
class SystemInfo;       // system/system-info.h: device profile and environment
class PushClient;       // services/push-client.h
class AnalyticsClient;  // services/analytics-client.h
class AdvertClient;     // services/advert-client.h
// access/keyboard-navigation.h: the focus ring, Tab, Enter and the scrolling keys
class KeyboardNavigation;

struct Platform {
    Runtime* runtime = nullptr;
    Display* display = nullptr;
    Transitions* transitions = nullptr;
    Touch* touch = nullptr;
    SceneManager* scenes = nullptr;
    Http* http = nullptr;
    Files* files = nullptr;
    Native* native = nullptr;
    SystemInfo* system = nullptr;
    PushClient* push = nullptr;
    AnalyticsClient* analytics = nullptr;
    AdvertClient* adverts = nullptr;
    KeyboardNavigation* keyboard = nullptr;
};

}  // namespace plat
