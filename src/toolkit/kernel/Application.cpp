#include "toolkit/Application.h"

#include "toolkit/Form.h"
#include "accessible/Accessibility.h"
#include "styles/ClassicStyle.h"
#include "kernel/WindowSystem.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QWidget>

TApplication* Application = nullptr;

namespace {

// Families of close metrics for the classic fonts, only where those are not installed: Windows has
// the classic ones. The package brings Liberation; DejaVu, wider, is only the last resort of a build
// on a system without it.
void SubstituteMissingFonts()
{
    const auto substitute = [](const QString& classic, const QStringList& alike) {
        if (!QFontDatabase::hasFamily(classic))
            QFont::insertSubstitutions(classic, alike);
    };
    substitute("Tahoma", {"Liberation Sans", "DejaVu Sans"});
    substitute("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), qt_(std::make_unique<QApplication>(argc, argv))
{
    Application = this;
    // The program's name, as its file is named; in the browser, where the program is no file, the name
    // the page starts it with.
    title_ = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (title_.isEmpty())
        title_ = QCoreApplication::applicationName();
    SubstituteMissingFonts();
    InstallOwnAccessibles();
    QApplication::setStyle(new ClassicStyle);
    SetOnException(nullptr);
}

TApplication::~TApplication()
{
    // Forms go before the Qt application they live in.
    mainForm_ = nullptr;
    DestroyComponents();
    // The forms' widgets wait for the event loop to delete them, which will not come again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetErrorHandler(nullptr);
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    QApplication::setQuitOnLastWindowClosed(true);
}

void TApplication::AddForm(TForm* form)
{
    if (!mainForm_) {
        mainForm_ = form;
        // The program is known by its main window's icon.
        QApplication::setWindowIcon(form->Widget()->windowIcon());
    }
    form->DoCreate();
}

void TApplication::ComponentRemoved(TComponent* component)
{
    if (component == mainForm_)
        mainForm_ = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    return QApplication::exec();
}

void TApplication::SetOnException(TExceptionEvent handler)
{
    if (!handler)
        handler = [this](TObject*, const Exception& error) { ShowException(error); };
    SetErrorHandler(std::move(handler));
}

String TApplication::BoxMessage(const String& message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void TApplication::ShowException(const Exception& error)
{
    QWidget* parent = mainForm_ && mainForm_->Widget()->isVisible() ? mainForm_->Widget() : nullptr;
    QMessageBox box(QMessageBox::Critical, title_, BoxMessage(error.Message()), QMessageBox::Ok, parent);
    box.exec();
}
