#pragma once
// The application object: the message loop, the forms, and the one place where errors are caught.

#include "toolkit/Component.h"
#include "toolkit/Dispatch.h"

#include <memory>

class QApplication;
class TForm;

class TApplication : public TComponent {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // Whether the main form has its own entry on the taskbar.
    void SetMainFormOnTaskBar(bool onTaskBar) { mainFormOnTaskBar_ = onTaskBar; }
    // The executable's file name without its extension.
    String Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form owned by the application; reference is set before the form's OnCreate runs.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form(this);
        AddForm(reference);
    }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    // The one error handler of every event's dispatch (Dispatch.h).
    void HandleException(TObject* sender, const Exception& error);
    // The default error handler: a modal error box with Title as caption.
    void ShowException(const Exception& error);
    // The message as the error box shows it: a "." is added after a last character above ".".
    static String BoxMessage(const String& message);

    // Replaces the error box, for example in tests.
    TExceptionEvent OnException;

    // Replaces the platform's warning sound for a refused key, for example in tests.
    std::function<void()> OnBeep;

protected:
    void ComponentRemoved(TComponent* component) override;

private:
    void AddForm(TForm* form);

    std::unique_ptr<QApplication> qt_;
    String title_;
    bool mainFormOnTaskBar_ = false;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
