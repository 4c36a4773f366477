#pragma once
// The customer register's cloud file area and cloning: the document's names,
// the FTP settings check, the zip prepared for sending, the fetched zip
// unpacked only when it holds the customer's own PDF, and the clone of a
// customer under the placeholder name, one waiting at a time.
#include <QDate>
#include <QString>

class TDataSet;
class TZConnection;

namespace nuvem {

// "arq" + id + ".pdf" and ".zip".
QString PdfDoCliente(qint64 IdCliente);
QString ZipDoCliente(qint64 IdCliente);

// The refusal after the login name when any of the four FTP settings is empty.
QString RecusaConfiguracaoFtp(const QString& Endereco, const QString& Pasta, const QString& Usuario,
                              const QString& Senha);

// The account centre's refusal after the login name for the first of the four
// FTP settings that is empty (address, folder, login, password), each named.
QString RecusaFtpCliente(const QString& Endereco, const QString& Pasta, const QString& Usuario, const QString& Senha);

// Copies the chosen PDF into the local folder as the customer's document and
// packs it into the customer's zip (replacing the previous one): the zip's
// path, or empty with the reason in *Erro.
QString PreparaEnvio(const QString& PdfEscolhido, const QString& PastaLocal, qint64 IdCliente, QString* Erro);

// Unpacks the fetched zip into the local folder when its only entry is the
// customer's PDF: the PDF's path, or empty with the reason in *Erro (nothing
// written then).
QString DesempacotaDocumento(const QString& Zip, const QString& PastaLocal, qint64 IdCliente, QString* Erro);

// Whether a clone waits for its trade name.
bool ExisteClonePendente(TZConnection* Rede);
// The refusal after the login name while a clone waits.
QString RecusaClone();
// Copies the current customer of Origem under the placeholder name with a new
// id_cliente and Hoje as clientedesde, as one posting: the clone's recno (0 when
// none). The pending clone is looked for again on the locked rows inside it, so
// a clone another workstation made (or is making) since the screen's check
// refuses this one with RecusaClone's text (ERecusaLancamento) and nothing is
// written.
qint64 ClonaCliente(TDataSet* Origem, TZConnection* Rede, const QDate& Hoje);

}  // namespace nuvem
