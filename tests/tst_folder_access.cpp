// The access list the Windows packages give the folder they install into: built from the rule, by SID,
// nothing writable by anyone but Administrators and SYSTEM, and applied to a folder wherever it lies,
// to every folder made on the way there and to what an earlier installation left in it; and the
// folders refused, each for its reason, with nothing made or changed.
#include "FolderAccess.h"
#include "FolderWalk.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <sddl.h>

namespace {

QString SidText(PSID sid)
{
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("(no SID)");
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

// What lets an account change, replace or delete what is in the folder, or its list.
constexpr DWORD WritingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

struct Entry {
    QString sid;
    DWORD rights;
    BYTE flags;
};

QList<Entry> Entries(const ACL* acl)
{
    QList<Entry> entries;
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(const_cast<ACL*>(acl), i, &ace))
            break;
        const auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            entries.append({QStringLiteral("(not an allowing entry)"), 0, header->AceFlags});
            continue;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        entries.append({SidText(&allowed->SidStart), allowed->Mask, header->AceFlags});
    }
    return entries;
}

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring Native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The helper's name with forward slashes, and nothing else changed: Qt's own conversion takes off the
// prefix \\?\ that the helper must take off itself.
QString FromNative(const std::wstring& path)
{
    return QString::fromStdWString(path).replace('\\', '/');
}

// The owner and the list of a file or folder, as text; empty where they cannot be read back.
struct ReadBack {
    QString owner;
    QList<Entry> entries;
    bool isProtected = false;
};

ReadBack SecurityOf(const QString& path)
{
    PSID owner = nullptr;
    ACL* dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Native(path).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return {};
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    ReadBack result{SidText(owner), Entries(dacl), (control & SE_DACL_PROTECTED) != 0};
    LocalFree(descriptor);
    return result;
}

// Everything under a folder, names and sizes: what a refused installation must leave as it was.
QStringList Tree(const QString& folder)
{
    QStringList tree;
    QDirIterator each(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (each.hasNext()) {
        each.next();
        tree << each.filePath() + ' ' + QString::number(each.fileInfo().size());
    }
    tree.sort();
    return tree;
}

bool MakeFile(const QString& path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write("planted") == 7;
}

// What the tests' build made on the host, in the machine's cache (tests/CMakeLists.txt): symbolic links, which under
// Wine stand for junctions and Windows' symbolic links (Wine cannot make one itself), and a folder open
// to everyone (a Unix mode Wine shows as Everyone: Modify; it takes no list from a program).
QString HostFixture()
{
    return QDir::fromNativeSeparators(QStringLiteral(KOMPONENTY_FOLDER_ACCESS_FIXTURE));
}

// The 8.3 name Windows gives an existing folder.
QString ShortName(const QString& path)
{
    wchar_t name[MAX_PATH];
    const DWORD length = GetShortPathNameW(Native(path).c_str(), name, MAX_PATH);
    return length > 0 && length < MAX_PATH ? FromNative(name) : path;
}

// A temporary folder's pattern where an installation may go: in the fixture's folder, not in the
// temporary folder of the profile, inside which every folder is refused.
QString TemporaryPattern()
{
    return HostFixture() + QStringLiteral("/temporary-XXXXXX");
}

// The Wine prefix's drive letter that the tests' build maps onto the public profile, as a symbolic link
// in the prefix's dosdevices (tests/CMakeLists.txt): Wine's stand-in for a drive mapped onto a folder.
const QString wineMappedDrive = QStringLiteral("K:");

// Drive letters this test maps with DefineDosDevice, as subst does, for the time it runs.
struct Mapping {
    QString name;   // what the rows call it
    QString target; // the folder, or with raw a device path
    bool raw = false;
};

// The account the test runs as, read from its token (the installing account, as the helper trusts it).
QByteArray AccountOfThisProcess()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    QByteArray buffer(sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE, 0);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size);
    CloseHandle(token);
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    return QByteArray(static_cast<const char*>(sid), int(GetLengthSid(sid)));
}

} // namespace

class TestFolderAccess : public QObject {
    Q_OBJECT

    QMap<QString, QString> drives; // a mapping's name in the rows, its drive letter ("Y:")

    // A row's folder with its mapped drives' names ("{system}:/Komponenty") replaced by their letters.
    QString Mapped(QString path) const
    {
        for (auto drive = drives.begin(); drive != drives.end(); ++drive)
            path.replace('{' + drive.key() + "}:", drive.value());
        return path;
    }

private slots:
    void initTestCase()
    {
        const Mapping mappings[] = {
            {"system", "C:/Windows"},
            {"elsewhere", HostFixture() + "/elsewhere"},
            {"open", HostFixture() + "/open"},
            {"chain", "{system}:/"},
            {"nowhere", "\\Device\\Nikde\\Komponenty", true},
            {"circle", "{round}:/"},
            {"round", "{circle}:/"},
        };
        wchar_t letter = L'Y';
        QStringList names{"spare"}; // mapped by a test of its own
        for (const Mapping& mapping : mappings)
            names << mapping.name;
        for (const QString& name : names) {
            wchar_t targets[MAX_PATH];
            for (; letter > L'D'; --letter) {
                const std::wstring drive{letter, L':'};
                if (!(GetLogicalDrives() & (1u << (letter - L'A'))) && QueryDosDeviceW(drive.c_str(), targets, MAX_PATH) == 0 &&
                    QString::fromStdWString(drive) != wineMappedDrive)
                    break;
            }
            QVERIFY(letter > L'D');
            drives[name] = QString(QChar(letter--)) + ':';
        }
        for (const Mapping& mapping : mappings) {
            QVERIFY2(DefineDosDeviceW(mapping.raw ? DDD_RAW_TARGET_PATH : 0, Native(drives[mapping.name]).c_str(),
                                      Native(Mapped(mapping.target)).c_str()),
                     qPrintable(mapping.name));
        }
    }
    void cleanupTestCase()
    {
        for (auto drive = drives.begin(); drive != drives.end(); ++drive)
            if (drive.key() != "spare")
                DefineDosDeviceW(DDD_REMOVE_DEFINITION, Native(drive.value()).c_str(), nullptr);
    }

    // Program Files' list: Administrators and SYSTEM full control, Users read and run, by the SIDs
    // that are the same on every Windows, whatever language it speaks; inherited by all in the folder.
    void theListIsProgramFilesList_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<uint>("rights");
        QTest::newRow("Administrators") << "S-1-5-32-544" << uint(FILE_ALL_ACCESS);
        QTest::newRow("SYSTEM") << "S-1-5-18" << uint(FILE_ALL_ACCESS);
        QTest::newRow("Users") << "S-1-5-32-545" << uint(FILE_GENERIC_READ | FILE_GENERIC_EXECUTE);
    }
    void theListIsProgramFilesList()
    {
        QFETCH(QString, sid);
        QFETCH(uint, rights);
        const LocalAcl acl = InstalledFolderAcl();
        QVERIFY2(acl, qPrintable(QString("error %1").arg(GetLastError())));
        const QList<Entry> entries = Entries(acl.get());
        QCOMPARE(entries.size(), 3);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.sid == sid; });
        QVERIFY2(entry != entries.end(), qPrintable(sid + " has no entry"));
        QCOMPARE(uint(entry->rights), rights);
        QCOMPARE(entry->flags, BYTE(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE));
    }

    void nobodyElseMayWrite()
    {
        const LocalAcl acl = InstalledFolderAcl();
        QVERIFY(acl);
        for (const Entry& entry : Entries(acl.get())) {
            if (entry.sid == "S-1-5-32-544" || entry.sid == "S-1-5-18")
                continue;
            QVERIFY2(!(entry.rights & WritingRights),
                     qPrintable(QString("%1 may write: %2").arg(entry.sid).arg(entry.rights, 0, 16)));
        }
        BYTE owner[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof owner;
        QVERIFY(CreateWellKnownSid(InstalledFolderOwner, nullptr, owner, &size));
        QCOMPARE(SidText(owner), QStringLiteral("S-1-5-32-544"));
    }

    // The folder is made where it is missing, however the path is written, and given the list; so is
    // every folder made on the way there, from the start.
    void appliesToAFolderWhereverItLies_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("existing") << "." << QStringList{"."};
        QTest::newRow("new, two levels") << "Výuka/Komponenty školy" << QStringList{"Výuka", "Výuka/Komponenty školy"};
        QTest::newRow("trailing separator and dot") << "Nová/Komponenty/." << QStringList{"Nová", "Nová/Komponenty"};
        QTest::newRow("trailing separator") << "Další/" << QStringList{"Další"};
    }
    void appliesToAFolderWhereverItLies()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, made);
        QTemporaryDir temporary(TemporaryPattern());
        QVERIFY(temporary.isValid());
        // Asked first (as the Windows Installer package asks), it takes the folder and makes nothing.
        const FolderVerdict asked = SecureInstalledFolder(Native(temporary.filePath(given)).c_str(), {}, Change::Nothing);
        QCOMPARE(int(asked.refusal), int(Refusal::None));
        QCOMPARE(asked.error, DWORD(ERROR_SUCCESS));
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        const FolderVerdict verdict = SecureInstalledFolder(Native(temporary.filePath(given)).c_str());
        QCOMPARE(int(verdict.refusal), int(Refusal::None));
        QCOMPARE(verdict.error, DWORD(ERROR_SUCCESS));
        for (const QString& folder : made)
            QVERIFY(QFileInfo(temporary.filePath(folder)).isDir());
        if (UnderWine())
            return; // Wine keeps no folder's list: what was set cannot be read back there.
        const QList<Entry> expected = Entries(InstalledFolderAcl().get());
        for (const QString& folder : made) {
            const ReadBack security = SecurityOf(temporary.filePath(folder));
            QCOMPARE(security.owner, QStringLiteral("S-1-5-32-544"));
            QVERIFY2(security.isProtected, qPrintable(folder));
            QCOMPARE(security.entries.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                QCOMPARE(security.entries[i].sid, expected[i].sid);
                QCOMPARE(security.entries[i].rights, expected[i].rights);
            }
        }
    }

    // The lists of a folder above the installed one: refused where anyone but Administrators, SYSTEM,
    // TrustedInstaller, CREATOR OWNER and the installing account may delete or rename it, change its
    // list or take it over, or delete or rename what is in it. The lists are Windows' own defaults
    // where they have a name.
    void whoMayReplaceAFolderAbove_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("replaceable");
        QTest::addColumn<bool>("childrenDeletable");
        // C:\ itself: signed-in users may make folders there (and what they make is theirs), no more.
        QTest::newRow("C:\\") << "O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:PAI(A;OICI;FA;;;BA)"
                                   "(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)(A;OICIIO;SDGXGWGR;;;AU)(A;;LC;;;AU)"
                               << false << false;
        QTest::newRow("Program Files")
            << "O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:PAI"
               "(A;;FA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)"
               "(A;CIIO;GA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)(A;;0x1301bf;;;SY)"
               "(A;OICIIO;GA;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;BA)(A;;0x1200a9;;;BU)(A;OICIIO;GXGR;;;BU)"
               "(A;OICIIO;GA;;;CO)(A;;0x1200a9;;;AC)(A;OICIIO;GXGR;;;AC)"
            << false << false;
        // What an administrator makes under C:\: signed-in users may change it (Modify, inherited).
        QTest::newRow("a folder made under C:\\") << "O:BAD:AI(A;OICIID;FA;;;BA)(A;OICIID;FA;;;SY)"
                                                       "(A;OICIID;0x1200a9;;;BU)(A;OICIID;0x1301bf;;;AU)"
                                                    << true << false;
        QTest::newRow("made by a pupil") << "O:S-1-5-21-1004336348-1177238915-682003330-1001D:(A;OICI;FA;;;BA)"
                                         << true << false;
        QTest::newRow("users may change its list") << "O:BAD:(A;;0x1200a9;;;BU)(A;;WD;;;BU)" << true << false;
        QTest::newRow("users may take it over") << "O:BAD:(A;;WO;;;BU)" << true << false;
        QTest::newRow("everyone may delete it") << "O:BAD:(A;;SD;;;WD)" << true << false;
        QTest::newRow("no list at all") << "" << true << true; // owned by Administrators
        QTest::newRow("users may delete what is in it") << "O:BAD:(A;;FA;;;BA)(A;;0x1200e9;;;BU)" << false << true;
        QTest::newRow("users may do all in it") << "O:BAD:(A;;GA;;;BU)" << true << true;
        QTest::newRow("a right for users only inherited") << "O:BAD:(A;OICIIO;FA;;;BU)" << false << false;
        QTest::newRow("SYSTEM, and creators in what they make") << "O:SYD:(A;;FA;;;SY)(A;OICIIO;GA;;;CO)"
                                                                << false << false;
        QTest::newRow("TrustedInstaller owns it and may do all")
            << "O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:"
               "(A;;FA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464)"
            << false << false;
    }
    void whoMayReplaceAFolderAbove()
    {
        QFETCH(QString, list);
        QFETCH(bool, replaceable);
        QFETCH(bool, childrenDeletable);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // (Wine reads "D:NO_ACCESS_CONTROL" as an empty list: the missing list is made by hand.)
        if (list.isEmpty())
            list = "O:BAD:";
        QVERIFY(ConvertStringSecurityDescriptorToSecurityDescriptorW(reinterpret_cast<const wchar_t*>(list.utf16()),
                                                                     SDDL_REVISION_1, &descriptor, nullptr));
        SECURITY_DESCRIPTOR noList;
        if (list == "O:BAD:") {
            PSID owner = nullptr;
            BOOL defaulted = FALSE;
            GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
            InitializeSecurityDescriptor(&noList, SECURITY_DESCRIPTOR_REVISION);
            SetSecurityDescriptorOwner(&noList, owner, FALSE);
            SetSecurityDescriptorDacl(&noList, TRUE, nullptr, FALSE);
        }
        // An installing account that is none of the accounts above (the pupil's own would be trusted).
        BYTE someoneElse[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof someoneElse;
        QVERIFY(CreateWellKnownSid(WinLocalServiceSid, nullptr, someoneElse, &size));
        PSECURITY_DESCRIPTOR checked = list == "O:BAD:" ? &noList : descriptor;
        const bool mayReplace = OthersMayReplace(checked, someoneElse);
        const bool mayDeleteChildren = OthersMayDeleteChildren(checked, someoneElse);
        LocalFree(descriptor);
        QCOMPARE(mayReplace, replaceable);
        QCOMPARE(mayDeleteChildren, childrenDeletable);
    }

    // The account installing owns what it made itself: that is no pupil's.
    void theInstallingAccountIsTrusted()
    {
        QByteArray account = AccountOfThisProcess();
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        const LocalAcl acl = InstalledFolderAcl();
        QVERIFY(SetSecurityDescriptorDacl(&descriptor, TRUE, acl.get(), FALSE));
        QVERIFY(SetSecurityDescriptorOwner(&descriptor, account.data(), FALSE));
        QVERIFY(!OthersMayReplace(&descriptor, account.data()));
        QVERIFY(OthersMayReplace(&descriptor, nullptr));
    }

    // The folders refused, each for its reason and naming the folder the teacher must see to; nothing
    // is made or changed. (Wine's own known folders are C:\windows, C:\users and so on: compared
    // without regard to case, as Windows compares names.)
    void refusedFolders_data()
    {
        QTest::addColumn<QString>("given");   // in the temporary folder, or a full path
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("named");   // the folder the refusal names, the same way
        QTest::addColumn<QString>("prepared"); // "full": a folder with a file in it, in the temporary folder
        const QString host = HostFixture();
        const QString profile = QDir::homePath();
        QTest::newRow("C:\\") << "C:/" << int(Refusal::DriveFolder) << "C:/" << "";
        QTest::newRow("C:") << "C:/." << int(Refusal::DriveFolder) << "C:/" << "";
        QTest::newRow("the temporary folder's drive") << QDir::tempPath().left(3) << int(Refusal::DriveFolder)
                                                      << QDir::tempPath().left(3) << "";
        QTest::newRow("C:\\Windows") << "C:/Windows" << int(Refusal::SystemFolder) << "C:/Windows" << "";
        QTest::newRow("C:\\Windows\\System32") << "C:/Windows/System32" << int(Refusal::SystemFolder)
                                                << "C:/Windows/System32" << "";
        QTest::newRow("C:\\Program Files") << "C:/Program Files" << int(Refusal::SystemFolder) << "C:/Program Files"
                                            << "";
        QTest::newRow("C:\\ProgramData") << "C:/ProgramData" << int(Refusal::SystemFolder) << "C:/ProgramData" << "";
        QTest::newRow("C:\\Users\\Public") << "C:/Users/Public" << int(Refusal::SystemFolder) << "C:/Users/Public"
                                              << "";
        QTest::newRow("C:\\Users, above every profile") << "C:/Users" << int(Refusal::SystemFolder) << "C:/Users" << "";
        QTest::newRow("a user's profile") << profile << int(Refusal::SystemFolder) << profile << "";
        // Windows' own folders, and what is inside them.
        for (const char* inside : {"C:/Windows/Komponenty", "C:/Windows/System32/Komponenty",
                                      "C:/Windows/SysWOW64/Komponenty", "C:/Windows/WinSxS/Komponenty",
                                      "C:/Program Files/WindowsApps/Komponenty", "C:/Users/Komponenty",
                                      "C:/Users/Public/Komponenty", "C:/Users/Public/Desktop/Komponenty"})
            QTest::newRow(inside) << QString(inside) << int(Refusal::InSystemFolder) << QString(inside) << "";
        QTest::newRow("in a user's profile") << profile + "/Komponenty" << int(Refusal::InSystemFolder)
                                             << profile + "/Komponenty" << "";
        QTest::newRow("the Store's apps") << "C:/Program Files/WindowsApps" << int(Refusal::SystemFolder)
                                          << "C:/Program Files/WindowsApps" << "";
        // However the folder is written: judged, and named, as Windows resolves it.
        QTest::newRow("//?/C:/Windows") << "//?/C:/Windows" << int(Refusal::SystemFolder) << "C:/Windows" << "";
        QTest::newRow("//./C:/Windows") << "//./C:/Windows" << int(Refusal::SystemFolder) << "C:/Windows" << "";
        QTest::newRow("//?/C:/users/Public") << "//?/C:/users/Public" << int(Refusal::SystemFolder)
                                                 << "C:/users/Public" << "";
        QTest::newRow("//?/ in Windows") << "//?/C:/Windows/Komponenty" << int(Refusal::InSystemFolder)
                                            << "C:/Windows/Komponenty" << "";
        QTest::newRow("//?/C:/") << "//?/C:/" << int(Refusal::DriveFolder) << "C:/" << "";
        QTest::newRow("C:/Windows.") << "C:/Windows." << int(Refusal::SystemFolder) << "C:/Windows" << "";
        QTest::newRow("C:/users/Public. ") << "C:/users/Public. " << int(Refusal::SystemFolder) << "C:/users/Public"
                                              << "";
        QTest::newRow("..") << "C:/Program Files/../Windows/Komponenty" << int(Refusal::InSystemFolder)
                            << "C:/Windows/Komponenty" << "";
        QTest::newRow("8.3 name") << ShortName("C:/Program Files") + "/WindowsApps/Komponenty"
                                  << int(Refusal::InSystemFolder) << "C:/Program Files/WindowsApps/Komponenty" << "";
        // Drive letters mapped onto folders (DefineDosDevice, as subst does), named by where they lead.
        QTest::newRow("a drive mapped onto C:/Windows") << Mapped("{system}:/") << int(Refusal::SystemFolder)
                                                          << "C:/Windows" << "";
        QTest::newRow("in a drive mapped onto C:/Windows") << Mapped("{system}:/Komponenty")
                                                             << int(Refusal::InSystemFolder) << "C:/Windows/Komponenty"
                                                             << "";
        QTest::newRow("a drive mapped onto that drive") << Mapped("{chain}:/Komponenty") << int(Refusal::InSystemFolder)
                                                        << "C:/Windows/Komponenty" << "";
        QTest::newRow("a drive mapped below one open to everyone")
            << Mapped("{open}:/Komponenty") << int(Refusal::OpenToOthers) << host + "/open" << "";
        QTest::newRow("a drive mapped onto a device path that leads nowhere")
            << Mapped("{nowhere}:/Komponenty") << int(Refusal::UnresolvedDrive) << Mapped("{nowhere}:/Komponenty") << "";
        QTest::newRow("drives mapped onto each other") << Mapped("{circle}:/Komponenty") << int(Refusal::UnresolvedDrive)
                                                       << "" << "";
        if (UnderWine())
            QTest::newRow("Wine's drive onto the public profile") << wineMappedDrive + "/Komponenty"
                                                                  << int(Refusal::InSystemFolder)
                                                                  << "C:/users/Public/Komponenty" << "";
        QTest::newRow("a junction") << host + "/junction" << int(Refusal::Link) << host + "/junction" << "";
        QTest::newRow("a junction above it") << host + "/junction/Komponenty" << int(Refusal::Link)
                                             << host + "/junction" << "";
        QTest::newRow("a junction two above it") << host + "/junction/Výuka/Komponenty" << int(Refusal::Link)
                                                 << host + "/junction" << "";
        QTest::newRow("a folder above open to everyone") << host + "/open/Komponenty" << int(Refusal::OpenToOthers)
                                                         << host + "/open" << "";
        QTest::newRow("two above open to everyone") << host + "/open/Výuka/Komponenty" << int(Refusal::OpenToOthers)
                                                    << host + "/open" << "";
        QTest::newRow("a folder with someone's files") << "Plná" << int(Refusal::NotEmpty) << "Plná" << "full";
        QTest::newRow("a file") << "Plná/soubor.txt" << int(Refusal::NotAFolder) << "Plná/soubor.txt" << "full";
        QTest::newRow("below a file") << "Plná/soubor.txt/Komponenty" << int(Refusal::NotAFolder) << "Plná/soubor.txt"
                                      << "full";
    }
    void refusedFolders()
    {
        QFETCH(QString, given);
        QFETCH(int, refusal);
        QFETCH(QString, named);
        QFETCH(QString, prepared);
        QTemporaryDir temporary(TemporaryPattern());
        QVERIFY(temporary.isValid());
        if (prepared == "full")
            QVERIFY(MakeFile(temporary.filePath("Plná/soubor.txt")));
        const QStringList before = Tree(temporary.path()) + Tree(HostFixture());

        const QDir in(temporary.path());
        const FolderVerdict asked = SecureInstalledFolder(Native(in.filePath(given)).c_str(), {}, Change::Nothing);
        QCOMPARE(int(asked.refusal), refusal);
        const FolderVerdict verdict = SecureInstalledFolder(Native(in.filePath(given)).c_str());
        QCOMPARE(int(verdict.refusal), refusal);
        if (!named.isEmpty())
            QCOMPARE(QDir::cleanPath(FromNative(verdict.folder)).toLower(), QDir::cleanPath(in.filePath(named)).toLower());
        QCOMPARE(Tree(temporary.path()) + Tree(HostFixture()), before);
        // The teacher reads which folder, and that nothing was installed.
        const QString message = QString::fromStdWString(CzechMessage(verdict));
        QVERIFY2(message.contains(QString::fromStdWString(verdict.folder)), qPrintable(message));
        QVERIFY2(message.contains("Komponenty se nenainstalovaly"), qPrintable(message));
        QCOMPARE(ExitCode(verdict), RefusalCodes | DWORD(refusal));
    }

    // The folders taken, under the name the installation goes into and is recorded under; nothing is
    // made or changed by asking. Program Files stays the default, and a folder in ProgramData is judged
    // by the folders above it.
    void acceptedFolders_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("in Program Files") << "C:/Program Files/Komponenty" << "C:/Program Files/Komponenty";
        QTest::newRow("in ProgramData") << "C:/ProgramData/Komponenty" << "C:/ProgramData/Komponenty";
        QTest::newRow("a new folder under C:/") << "C:/Komponenty" << "C:/Komponenty";
        QTest::newRow("..") << "C:/Windows/../Komponenty" << "C:/Komponenty";
        QTest::newRow("//?/") << "//?/C:/Komponenty" << "C:/Komponenty";
        QTest::newRow("//./") << "//./C:/Program Files/Komponenty" << "C:/Program Files/Komponenty";
        QTest::newRow("trailing dot and blank") << "C:/Komponenty. " << "C:/Komponenty";
        QTest::newRow("8.3 name") << ShortName("C:/Program Files") + "/Komponenty" << "C:/Program Files/Komponenty";
        QTest::newRow("a drive mapped onto a folder") << Mapped("{elsewhere}:/Komponenty")
                                                      << HostFixture() + "/elsewhere/Komponenty";
    }
    void acceptedFolders()
    {
        QFETCH(QString, given);
        QFETCH(QString, canonical);
        const QStringList before = Tree("C:/Program Files") + Tree("C:/ProgramData") + Tree(HostFixture());
        const FolderVerdict verdict = SecureInstalledFolder(Native(given).c_str(), {}, Change::Nothing);
        QCOMPARE(int(verdict.refusal), int(Refusal::None));
        QCOMPARE(verdict.error, DWORD(ERROR_SUCCESS));
        QCOMPARE(FromNative(verdict.folder).toLower(), canonical.toLower());
        QCOMPARE(Tree("C:/Program Files") + Tree("C:/ProgramData") + Tree(HostFixture()), before);
        QVERIFY(!QFileInfo::exists("C:/Komponenty"));
    }

    // Through a mapped drive the folder is made where the drive leads, and its name told: under Wine the
    // mapped letter itself leads nowhere, so a folder made through it would fail.
    void aMappedDriveInstallsWhereItLeads()
    {
        QTemporaryDir temporary(TemporaryPattern());
        QVERIFY(temporary.isValid());
        const std::wstring drive = Native(drives["spare"]);
        QVERIFY(DefineDosDeviceW(0, drive.c_str(), Native(temporary.path()).c_str()));
        const FolderVerdict verdict = SecureInstalledFolder((drive + L"\\Komponenty").c_str());
        DefineDosDeviceW(DDD_REMOVE_DEFINITION, drive.c_str(), nullptr);
        QCOMPARE(int(verdict.refusal), int(Refusal::None));
        QCOMPARE(verdict.error, DWORD(ERROR_SUCCESS));
        QCOMPARE(FromNative(verdict.folder).toLower(), temporary.filePath("Komponenty").toLower());
        QVERIFY(QFileInfo(temporary.filePath("Komponenty")).isDir());
    }

    // Before an earlier installation's recorded files are deleted: its folder must be no link, nor lie
    // below one; nothing is changed either way.
    void aLinkAtOrAboveAFolderIsFound_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("named");
        const QString host = HostFixture();
        QTest::newRow("a junction") << host + "/junction" << int(Refusal::Link) << host + "/junction";
        QTest::newRow("below a junction") << host + "/junction/Komponenty" << int(Refusal::Link) << host + "/junction";
        QTest::newRow("a folder") << host + "/earlier" << int(Refusal::None) << host + "/earlier";
        QTest::newRow("a folder not there") << host + "/nikde/Komponenty" << int(Refusal::None)
                                            << host + "/nikde/Komponenty";
    }
    void aLinkAtOrAboveAFolderIsFound()
    {
        QFETCH(QString, folder);
        QFETCH(int, refusal);
        QFETCH(QString, named);
        const QStringList before = Tree(HostFixture());
        const FolderVerdict verdict = LinkAtOrAbove(Native(folder).c_str());
        QCOMPARE(int(verdict.refusal), refusal);
        QCOMPARE(FromNative(verdict.folder).toLower(), named.toLower());
        QCOMPARE(verdict.error, DWORD(ERROR_SUCCESS));
        QCOMPARE(Tree(HostFixture()), before);
    }

    // A folder that is not empty is taken only where it is an earlier installation, and then whole:
    // what it holds gets the owner and the folder's list as inherited, also what a pupil put there.
    void anEarlierInstallationIsMadeRightWhole()
    {
        QTemporaryDir temporary(TemporaryPattern());
        const QString earlier = temporary.filePath("Komponenty");
        for (const char* planted : {"uninstall.exe", "platforms/qwindows.dll", "Qt6Core.dll"})
            QVERIFY(MakeFile(earlier + '/' + planted));
        const std::vector<std::wstring> recorded{L"C:\\jinde", Native(earlier) + L"\\"};
        const FolderVerdict verdict = SecureInstalledFolder(Native(earlier).c_str(), recorded);
        QCOMPARE(int(verdict.refusal), int(Refusal::None));
        QCOMPARE(verdict.error, DWORD(ERROR_SUCCESS));
        QVERIFY(QFile::exists(earlier + "/uninstall.exe")); // removed by the installer, not by the helper
        if (UnderWine())
            return;
        const QList<Entry> rule = Entries(InstalledFolderAcl().get());
        for (const char* inside : {"uninstall.exe", "platforms", "platforms/qwindows.dll", "Qt6Core.dll"}) {
            const ReadBack security = SecurityOf(earlier + '/' + inside);
            QCOMPARE(security.owner, QStringLiteral("S-1-5-32-544"));
            QVERIFY2(!security.isProtected, inside);
            QCOMPARE(security.entries.size(), rule.size());
            for (const Entry& entry : security.entries)
                QVERIFY2(entry.flags & INHERITED_ACE, inside);
        }
    }

    // What an earlier installation holds that would take the list elsewhere refuses it, named.
    void anEarlierInstallationWithALinkInsideIsRefused()
    {
        const QString earlier = HostFixture() + "/earlier";
        const QStringList before = Tree(HostFixture());
        const std::vector<std::wstring> recorded{Native(earlier)};
        const FolderVerdict verdict = SecureInstalledFolder(Native(earlier).c_str(), recorded);
        QCOMPARE(int(verdict.refusal), int(Refusal::LinkInside));
        QCOMPARE(FromNative(verdict.folder).toLower(), (earlier + "/platforms").toLower());
        QCOMPARE(Tree(HostFixture()), before);
    }

    // The accounts' own entries as the contents of the installed folder inherit them.
    void whatIsInTheFolderInheritsTheRule_data()
    {
        QTest::addColumn<int>("entriesAre");
        QTest::addColumn<int>("flags");
        QTest::newRow("the folder's own") << int(EntriesAre::Own) << int(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        QTest::newRow("a folder inside") << int(EntriesAre::InheritedByFolder)
                                         << int(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE | INHERITED_ACE);
        QTest::newRow("a file inside") << int(EntriesAre::InheritedByFile) << int(INHERITED_ACE);
    }
    void whatIsInTheFolderInheritsTheRule()
    {
        QFETCH(int, entriesAre);
        QFETCH(int, flags);
        const LocalAcl acl = InstalledFolderAcl(InstalledFolderAccess, EntriesAre(entriesAre));
        QVERIFY(acl);
        const QList<Entry> entries = Entries(acl.get());
        const QList<Entry> own = Entries(InstalledFolderAcl().get());
        QCOMPARE(entries.size(), own.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].sid, own[i].sid);
            QCOMPARE(entries[i].rights, own[i].rights);
            QCOMPARE(int(entries[i].flags), flags);
        }
    }

    // A folder that cannot be made (a name longer than a file system takes) fails, and what was made
    // on the way there is gone again.
    void aFolderThatCannotBeMadeLeavesNothing()
    {
        QTemporaryDir temporary(TemporaryPattern());
        const QString tooLong = temporary.filePath("Výuka/Komponenty/" + QString(300, 'a'));
        const FolderVerdict verdict = SecureInstalledFolder(Native(tooLong).c_str());
        QCOMPARE(int(verdict.refusal), int(Refusal::None));
        QVERIFY(verdict.error != DWORD(ERROR_SUCCESS));
        QCOMPARE(ExitCode(verdict), verdict.error);
        QVERIFY(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderAccess)
#include "tst_folder_access.moc"
