/*
 * Turns lines of fields separated by "|" into the rows of Redes and looks them up by PayGo code or
 * by Web name. Carregar chooses the text, from the file or from the carried copy, and LerLinhas
 * splits it and appends the valid rows. The two searches load the table on their first use, so a
 * caller needs no call of its own before them. They hand out pointers into Redes, which hold only
 * until the vector is changed, for example by another Carregar.
 */
#include "tef/KvTEFPayGoTabelaRedes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "tef/KvTEFComum.h"

// The table the program carries, used when "RedesPayGo.txt" is not in the program
// folder.
const char* const TabelaRedesPayGoEmbutida =
    "#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ\r\n"
    "000|VISANET||012|01.027.058/0001-91\r\n"
    "001|REDECARD||025|01.425.787/0001-04\r\n"
    "004|BANRISUL|||92.702.067/0001-96\r\n"
    "006|CSHOP|CSHOP||62.895.230/0001-13\r\n"
    "008|TRIBANCO||034|61.071.387/0001-61\r\n"
    "009|POLICARD||023|00.904.951/0001-95\r\n"
    "011|FANCARD|||09.205.425/0001-01\r\n"
    "012|BANCRED|||08.602.597/0002-37\r\n"
    "013|BCARD|||03.847.413/0001-02\r\n"
    "014|ACCORD|||60.539.095/0001-48\r\n"
    "015|COOPERCR|||36.767.291/0001-95\r\n"
    "016|ORGCARD|||\r\n"
    "017|GETNET|||10.440.482/0001-54\r\n"
    "018|REPOM|||12.815.827 /0001-32\r\n"
    "019|VLCARD||033|00.604.122/0004-30\r\n"
    "020|MUXX|MUXX||06.167.186/0001-54\r\n"
    "021|TKTCAR|TKTCAR|032|47.866.934/0001-74\r\n"
    "022|PREMMIA|||\r\n"
    "023|NEUS|||04.815.773/0001-87\r\n"
    "025|ALGORIX|||05.903.733/0001-50\r\n"
    "026|SENFF|||11.970.623/0001-03\r\n"
    "027|VERYCARD|||\r\n"
    "043|FILLIP|FILLIP||\r\n"
    "044|VISANET|CIELO|012|01.027.058/0001-91\r\n"
    "045|ELAVON|ELAVON||12.592.831/0001-89\r\n"
    "046|LIBCARD|LIBERCARD||09.370.323/0001-41\r\n"
    "047|RV|RV||05.022.353/0001-06\r\n"
    "048|FSTDATA|BIN||04.962.772/0001-65\r\n"
    "049|FDCORBAN|FDCORBAN||04.962.772/0001-65\r\n"
    "050|CONDUCT|CONDUCTOR||03.645.772/0001-79\r\n"
    "052|REDECARD|REDE|025|01.425.787/0001-04\r\n"
    "053|CREDSYST|CREDSYSTEM||04.670.195/0001-38\r\n"
    "054|ICARDS|INFOCARDS||01.583.361/0001-70\r\n"
    "056|NDDCARGO|NDDCARGO||06.255.692/0001-03\r\n"
    "057|BANRISUL|VERO||92.702.067/0001-96\r\n"
    "058|GLOBAL|GLOBAL||17.887.874/0001-05\r\n"
    "059|GAX|GAX||28.653.025/0001-03\r\n"
    "060|STONE|STONE||16.501.555/0001-57\r\n"
    "061|DMCARD|DMCARD||16.581.207/0001-37\r\n"
    "062|CTF|CTF||72.840.002/0001-08\r\n"
    "063|TKTLOG|TICKETLOG||03.506.307/0001-57\r\n"
    "064|GETNET|GETNET||10.440.482/0001-54\r\n"
    "065|VCMAIS|VCMAIS||\r\n"
    "066|SAFRA|SAFRA|005|58.160.789/0001-28\r\n"
    "067|PAGSEG|PAGSEG||08.561.701/0001-01\r\n"
    "068|BEBLUE|BEBLUE||20.551.972/0001-81\r\n"
    "069|MERCPAG|MERCPAG||10.573.521/0001-91\r\n"
    "070|FEPAS|FEPAS||\r\n"
    "071|ACCENTIV|||59.158.642/0001-66\r\n"
    "072|ASPEB|||34.889.238/0001-31\r\n"
    "073|FLEETCOF|||72.840.002/0001-08\r\n"
    "074|VALLEEXP|||18.419.115/0001-80\r\n"
    "075|GOLDICAR|||20.217.208/0001-74\r\n"
    "076|FLEETCOR|||72.840.002/0001-08\r\n"
    "077|GREENCAR|||92.559.830/0001-71\r\n"
    "078|FLEETCAR|||60.786.191/0002-71\r\n"
    "079|DAYCARD|||08.644.984/0001-55\r\n"
    "080|GREENCF|||\r\n"
    "081|VERDECAR|||01.722.480/0001-67\r\n"
    "082|HUBPREPA|||23.484.182/0001-19\r\n"
    "083|GOODCARD|GOODCARD||14.484.405/0001-57\r\n"
    "084|JGV|JGV||\r\n"
    "085|RVCARDS|||27.509.356/0001-01\r\n"
    "086|REDEUSE|||13.147.504/0001-80\r\n"
    "087|SOFTLAB|||\r\n"
    "088|NUCASH|||27.739.561/0001-63\r\n"
    "089|VELOE|VELOE||04.740.876/0001-25\r\n"
    "090|IZPAY|IZPAY||24.734.420/0001-60 \r\n"
    "091|BANCOPAN|||59.285.411/0001-13\r\n"
    "092|REDETREL|||09.437.293/0001-43\r\n"
    "093|WIZEO|||69.034.668/0001-56\r\n"
    "094|VALOREM|||18.488.755/0004-95\r\n"
    "095|ALELO|ALELO||04.740.876/0001-25\r\n"
    "096|VEE|VEE||26.401.688/0001-05\r\n"
    "097|PASSEPAY|PASSEPAY||\r\n"
    "098|ITAU|ITI||60.701.190/0001-04\r\n"
    "099|TICKET|TICKET||47.866.934/0001-74\r\n"
    "100|DEMO|DEMO||\r\n"
    "101|C6BANK|C6BANK||31.872.495/0001-72\r\n"
    "102|AME|AME||32.778.350/0001-70\r\n"
    "103|PAGBANK|PAGBANK||08.561.701/0001-01\r\n"
    "104|RAPPI|RAPPI||26.900.161/0001-25\r\n"
    "105|SENFF|SENFF||11.970.623/0001-03\r\n"
    "106|BCARD|BANESECARD||03.847.413/0001-02\r\n"
    "107|ALELO|ALELO||04.740.876/0001-25\r\n"
    "108|C6PIX|C6PIX||31.872.495/0001-72\r\n";

// Keeps the name only; nothing is read until Carregar or the first search, so building the shared
// table costs no disk access.
TKvTEFPayGoTabelaRedes::TKvTEFPayGoTabelaRedes(const QString& NomeArquivo) : NomeArquivo_(NomeArquivo) {}

// Appends to Redes without clearing it; Carregar empties the vector first. A line that can't be
// used is skipped without a word and the rest still load.
void TKvTEFPayGoTabelaRedes::LerLinhas(const QStringList& Linhas) {
  for (const QString& linha : Linhas) {
    if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
    QStringList campos;
    QString atual;
    bool aspas = false;
    // Quotes are dropped and only switch the separator off, so 050|"A|B"|C|5 gives the four fields
    // 050, A|B, C and 5.
    for (QChar c : linha) {
      if (c == QLatin1Char('"')) aspas = !aspas;
      else if (c == QLatin1Char('|') && !aspas) {
        campos << atual;
        atual.clear();
      } else atual += c;
    }
    // The last field has no separator after it, so it is added here. A line ending in "|" gets an
    // empty last field: 016|ORGCARD||| yields five.
    campos << atual;
    // The CNPJ is the only optional field; the four before it must be present, even if empty.
    if (campos.size() < 4) continue;
    bool ok = false;
    TKvTEFPayGoRede r;
    // Read in base 10, so leading zeros don't matter: "044" becomes 44, the number BuscarPorCodigo
    // compares.
    r.Cod_PayGo = campos[0].trimmed().toInt(&ok);
    if (!ok) continue;
    r.NomePayGo_IP = campos[1].trimmed();
    r.NomePayGo_Web = campos[2].trimmed();
    r.Cod_SATCFe = campos[3].trimmed().toInt(&ok);
    // An empty or non-numeric code makes toInt return 0, which 999 replaces: row 001 keeps 25 from
    // "025", while row 017 gets 999.
    if (!ok) r.Cod_SATCFe = 999;
    r.CNPJ = campos.size() > 4 ? campos[4] : QString();
    Redes.push_back(r);
  }
}

bool TKvTEFPayGoTabelaRedes::Carregar() {
  Redes.clear();
  Recusa.clear();
  QString arquivo = NomeArquivo_;
  // Null and empty differ here: a null name takes the program folder's file, while an empty one
  // that is not null skips the file test below and ends in the carried copy.
  if (arquivo.isNull()) arquivo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("RedesPayGo.txt"));
  QString t;
  bool lido = false;
  if (!arquivo.isEmpty() && QFile::exists(arquivo)) {
    // A file of the folder is read only within the bound of the gateway's own
    // files; one larger (or unreadable) is told in the log and the carried
    // copy stands in for it.
    try {
      t = QString::fromUtf8(kvtef::LeArquivoTef(arquivo));
      // Set only once the read has succeeded. A file that is read but has no valid rows therefore
      // leaves the table empty; the carried copy is not mixed in.
      lido = true;
    } catch (const EKvTEFErro& e) {
      Recusa = e.mensagem() + QStringLiteral(": usada a tabela de redes do programa");
      GravaLog(QStringLiteral("TEF PAYGO"), Recusa);
    }
  }
  if (!lido) t = QString::fromLatin1(TabelaRedesPayGoEmbutida);
  // Accepts lines ended by CR LF or by LF. A CR left over would end up in the CNPJ, the one field
  // stored without trimming.
  t.remove(QLatin1Char('\r'));
  LerLinhas(t.split(QLatin1Char('\n')));
  // Set even when no row was valid, so the searches don't read the file again at each call.
  Carregada = true;
  return Carregada;
}

// Returns the first row with the code, or nullptr when there is none.
const TKvTEFPayGoRede* TKvTEFPayGoTabelaRedes::BuscarPorCodigo(int Codigo) {
  if (!Carregada) Carregar();
  for (const auto& r : Redes)
    if (r.Cod_PayGo == Codigo) return &r;
  return nullptr;
}

// Ignores case and outer blanks, and compares the Web name only: in the carried copy "cielo" finds
// code 44, but "VISANET", present only as an IP name, finds nothing. The first of repeated names
// wins, so "ALELO" gives 95 and not 107.
const TKvTEFPayGoRede* TKvTEFPayGoTabelaRedes::BuscarPorNome(const QString& Nome) {
  if (!Carregada) Carregar();
  const QString n = Nome.trimmed().toUpper();
  for (const auto& r : Redes)
    if (r.NomePayGo_Web.toUpper() == n) return &r;
  return nullptr;
}

// Built at the first call and shared by the callers after it, so the rows loaded by one search
// serve the next.
TKvTEFPayGoTabelaRedes& TabelaRedesPayGo() {
  static TKvTEFPayGoTabelaRedes t;
  return t;
}
