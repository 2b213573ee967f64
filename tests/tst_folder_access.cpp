// The access list the Windows packages give the folder they install into: built from the rule, by SID,
// nothing writable by anyone but Administrators and SYSTEM, and applied to a folder wherever it lies.
#include "FolderAccess.h"

#include <QDir>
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

} // namespace

class TestFolderAccess : public QObject {
    Q_OBJECT

private slots:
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

    // The folder is made where it is missing, however the path is written, and given the list.
    void appliesToAFolderWhereverItLies_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("made");
        QTest::newRow("existing") << "." << ".";
        QTest::newRow("new, two levels") << "Výuka/Komponenty školy" << "Výuka/Komponenty školy";
        QTest::newRow("trailing separator and dot") << "Nová/Komponenty/." << "Nová/Komponenty";
        QTest::newRow("trailing separator") << "Další/" << "Další";
    }
    void appliesToAFolderWhereverItLies()
    {
        QFETCH(QString, given);
        QFETCH(QString, made);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QCOMPARE(SecureInstalledFolder(Native(temporary.filePath(given)).c_str()), DWORD(ERROR_SUCCESS));
        QVERIFY(QFileInfo(temporary.filePath(made)).isDir());
        if (UnderWine())
            return; // Wine keeps no folder's list: what was set cannot be read back there.
        PSID owner = nullptr;
        ACL* dacl = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        QCOMPARE(GetNamedSecurityInfoW(Native(temporary.filePath(made)).c_str(), SE_FILE_OBJECT,
                                       OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl,
                                       nullptr, &descriptor),
                 DWORD(ERROR_SUCCESS));
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        GetSecurityDescriptorControl(descriptor, &control, &revision);
        const QString ownerText = SidText(owner);
        const QList<Entry> entries = Entries(dacl);
        const LocalAcl expected = InstalledFolderAcl();
        const QList<Entry> expectedEntries = Entries(expected.get());
        LocalFree(descriptor);
        QCOMPARE(ownerText, QStringLiteral("S-1-5-32-544"));
        QVERIFY(control & SE_DACL_PROTECTED);
        QCOMPARE(entries.size(), expectedEntries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].sid, expectedEntries[i].sid);
            QCOMPARE(entries[i].rights, expectedEntries[i].rights);
        }
    }

    void aDriveIsNoInstalledFolder_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::newRow("C:\\") << "C:\\";
        QTest::newRow("C:") << "C:\\.";
        QTest::newRow("the temporary folder's drive") << QDir::toNativeSeparators(QDir::tempPath()).left(3);
    }
    void aDriveIsNoInstalledFolder()
    {
        QFETCH(QString, drive);
        QCOMPARE(SecureInstalledFolder(drive.toStdWString().c_str()), DWORD(ERROR_BAD_PATHNAME));
    }

    // A folder that cannot be made (a name longer than a file system takes) fails, and what was made
    // on the way there is gone again.
    void aFolderThatCannotBeMadeLeavesNothing()
    {
        QTemporaryDir temporary;
        const QString tooLong = temporary.filePath("Výuka/Komponenty/" + QString(300, 'a'));
        QVERIFY(SecureInstalledFolder(Native(tooLong).c_str()) != DWORD(ERROR_SUCCESS));
        QVERIFY(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void aFileIsNoFolder()
    {
        QTemporaryDir temporary;
        QFile file(temporary.filePath("komponenty"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(SecureInstalledFolder(Native(file.fileName()).c_str()), DWORD(ERROR_DIRECTORY));
    }
};

QTEST_GUILESS_MAIN(TestFolderAccess)
#include "tst_folder_access.moc"
