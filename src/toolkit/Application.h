#pragma once
// The application object: the message loop, the forms, and the one place where errors are caught.

#include "toolkit/Component.h"
#include "toolkit/Exceptions.h"

#include <memory>

class QApplication;
class TForm;

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // Whether the main form has its own entry on the taskbar.
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool onTaskBar) { mainFormOnTaskBar_ = onTaskBar; }
    // The executable's file name without its extension, unless set.
    String Title() const { return title_; }
    void SetTitle(const String& title) { title_ = title; }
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

    // Every event reaches its handler here; an error escaping the handler goes to HandleException.
    void Dispatch(const TNotifyEvent& handler, TObject* sender);
    void HandleException(TObject* sender, const Exception& error);
    // The default error handler: a modal error box with Title as caption.
    void ShowException(const Exception& error);
    // The message as the error box shows it: a "." is added after a last character above ".".
    static String BoxMessage(const String& message);

    // Replaces the error box, for example in tests.
    TExceptionEvent OnException;

    // The platform's warning sound for a refused key.
    void Beep();
    // Replaces the sound, for example in tests.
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
