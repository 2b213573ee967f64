# What wixl cannot write into the Windows Installer package: tools/windows-package.sh runs these on the
# package it built with msibuild, one statement a line, @VERSION@ and @UPGRADE_CODE@ filled in.

# An earlier version, and one with the same first three numbers, is removed before this one is
# installed: the lowest and the highest version both count (VersionMinInclusive 256 + VersionMaxInclusive 512;
# wixl writes no 512). The attributes are part of the row's key: the row is replaced.
DELETE FROM `Upgrade` WHERE `ActionProperty` = 'EARLIERVERSIONFOUND'
INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('@UPGRADE_CODE@', '0.0.0', '@VERSION@', 768, 'EARLIERVERSIONFOUND')

# The installed folder gets Program Files' access list wherever it lies, before a file is copied into
# it, or is refused: the helper, a windowless program from the Binary table (2), run from Windows
# Installer's own copy in the installation script (1024) with the system's rights, not the user's
# (2048); its exit code is checked (a refusal is 0x20000001 and up, FolderRefusals.h). Only when the
# product is installed: a repair or a change, which a user without administrator rights may start,
# runs nothing as SYSTEM. A trailing dot keeps the folder's closing backslash from quoting the quote.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SecureInstalledFolder', 3074, 'FolderAccess', '"[INSTALLDIR]."')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('SecureInstalledFolder', 'NOT Installed', 3990)
# The same rule asked first, once the folders are resolved and before the installation script changes
# anything, by the DLL's CheckInstallFolder (1: a DLL from the Binary table, immediate, as the installing
# account; it only reads): a refused folder ends the installation with the Czech reason in Windows
# Installer's own error message and nothing to undo (undoing, Windows Installer removes what it takes
# for its own empty folders, also through a link). A folder it takes is set as INSTALLDIR as Windows
# resolves it, the name the helper above secures and the registry records.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('CheckInstallFolder', 1, 'FolderCheck', 'CheckInstallFolder')
# An INSTALLDIR given on the command line is first set to the folder as Windows resolves it, before the
# folders are resolved (CostFinalize, 1000), which would garble \\?\C:\… and its kind; in both sequences,
# since with a user interface the folders are resolved in the first.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('NameInstallFolder', 1, 'FolderCheck', 'NameInstallFolder')
INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('NameInstallFolder', 'NOT Installed AND INSTALLDIR', 990)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('NameInstallFolder', 'NOT Installed AND INSTALLDIR', 990)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('CheckInstallFolder', 'NOT Installed', 1300)

# Refused, with nothing changed: an installation by the setup program (two would share one folder and
# one Start-menu entry), a newer version, a Windows older than 10 1809 (Qt 6.4 does not run there).
INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES ('Installed OR NOT SETUPPROGRAMFOUND', 'Komponenty už jsou na tomto počítači nainstalovány instalačním programem (setup.exe). Odeberte je nejprve v Nastavení > Aplikace a potom spusťte tento balíček znovu.')
INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES ('Installed OR NOT NEWERVERSIONFOUND', 'Na tomto počítači je už nainstalována novější verze Komponent. Starší verzi přes ni instalovat nelze.')
INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES ('Installed OR WINDOWSBUILDNUMBER >= 17763', 'Komponenty potřebují Windows 10 verze 1809 nebo novější.')
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('LaunchConditions', 100)
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('LaunchConditions', 100)
