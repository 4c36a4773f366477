#pragma once
// The table of NF-e and NFC-e service addresses kept in the program (INI text),
// built from the authorities' published lists. A file named by the configuration
// replaces it.
extern const char* const KvNFeServicosIni;
