#pragma once
// The table of NF-e and NFC-e service addresses kept in the program (INI text),
// built from the authorities' published lists; regenerate recursos/KvNFeServicos.ini
// from the new lists when the authorities publish them. A file named by the
// configuration replaces it.
#include <QString>

// The table's text, read from the program's resources on first use.
const QString& KvNFeServicosIni();
