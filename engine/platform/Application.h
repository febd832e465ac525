#pragma once

namespace engine {

// The game's application object: the engine calls it once the platform is up (launch) and when
// the app leaves and comes back to the screen. One exists at a time.
class Application {
public:
    // The one application, or nullptr before it is made.
    static Application* getInstance();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the Director and runs the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Runs the launch hook (once per application); its result.
    bool launch();
    bool hasLaunched() const { return launched_; }
    // launch, then the Director's main loop until the Director ends. 0, or 1 when launch failed.
    int run();

protected:
    Application();

private:
    bool launched_ = false;
};

}  // namespace engine
