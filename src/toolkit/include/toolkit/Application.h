#pragma once
// The application object: the message loop, the forms, the program's title, and what the user sees
// of an error that escapes a handler (the error box), unless something replaces it.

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
    // Whether the main form has its own entry on the taskbar. Every top-level Qt window has one,
    // so the main form is on the taskbar whatever is set here.
    void SetMainFormOnTaskBar(bool) {}
    // The executable's file name without its extension.
    String Title() const { return title_; }

    // Creates a form owned by the application; reference is set before the form's OnCreate runs.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form(this);
        AddForm(reference);
    }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    // The error handler of every event's dispatch (Dispatch.h): the error box unless replaced.
    const TExceptionEvent& OnException() const { return ErrorHandler(); }
    // Replaces the error box, for example in tests; an empty handler brings the box back.
    void SetOnException(TExceptionEvent handler);
    // The error box: modal, with the error icon and Title as caption.
    void ShowException(const Exception& error);
    // The message as the error box shows it: a "." is added after a last character above ".".
    static String BoxMessage(const String& message);

protected:
    void ComponentRemoved(TComponent* component) override;

private:
    void AddForm(TForm* form);

    std::unique_ptr<QApplication> qt_;
    String title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
