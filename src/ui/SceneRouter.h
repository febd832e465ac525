#pragma once

// The screens the game can change to. The run and the screens ask for a change here; the front end,
// which knows every screen, answers. So nothing below the front end names a screen above it.
class SceneRouter {
public:
    virtual ~SceneRouter() = default;

    virtual void openTitle() = 0;
    virtual void openStageSelect() = 0;
    virtual void openPrologue() = 0;
    // The run of the current stage (NOWSTG).
    virtual void openRun() = 0;
    // The stage editor, where the program has one (hasEditor).
    virtual void openEditor() = 0;
    virtual bool hasEditor() const = 0;

    // The router the front end installed; the game cannot change screens before one is.
    static SceneRouter& get();
    static void install(SceneRouter& router);
};
