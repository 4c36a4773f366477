#pragma once
// Rules of the certificate window (TCertificadoDigital) without widgets: the lists
// of the library codes and emission types, the company's configfiscal row as the
// certificate page shows it, the reading of a PFX with its password, the summary
// and the validity warnings, and the statements that store the certificate.
//
// The certificate's password is kept only through the secret store: the column
// senha holds the protected form (a plain value of an older version is still
// read), and it goes into a statement only as a bound parameter, so it reaches
// neither a statement text nor the activity log.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TKvNFe;
class TZConnection;

namespace certificado {

// The captions of the lists, in the order of their stored codes: what each choice
// means to the user, never the code's name.
QStringList ListaSSLLib();
QStringList ListaCryptLib();
QStringList ListaHttpLib();
QStringList ListaXmlSignLib();
QStringList ListaSSLType();
QStringList ListaFormaEmissao();
QStringList ListaCrt();
// The code's name of an emission type (its index in ListaFormaEmissao), as the
// activity log keeps it: "teNormal", "teOffLine"; empty out of the list.
QString CodigoFormaEmissao(int Indice);

// The five library codes of a row; an empty column takes these defaults.
struct Bibliotecas {
  int SSLLib = 3, CryptLib = 2, HttpLib = 4, XmlSignLib = 3, SSLType = 0;
};
// The libraries a PFX kept in the database is used with.
Bibliotecas BibliotecasBanco();
// The TLS protocol list is in use only with the WinHttp or OpenSSL HTTPS library.
bool TipoSSLHabilitado(int HttpLib);

// Where the certificate in force comes from.
enum class Fonte { Nenhuma, Arquivo, Banco, Repositorio };

// The company's configfiscal row as the certificate page needs it.
struct LinhaCertificado {
  bool Existe = false;
  QString Recno;
  QByteArray Arquivo;  // the PFX kept in the database (source 2)
  QByteArray ArquivoGuardado;  // the column as it holds it (the PFX or its protected form)
  QString Caminho, Serial;
  QString Senha;  // in clear, read through the secret store
  Bibliotecas Libs;      // as the window shows them: an empty column takes the default
  Bibliotecas Guardadas;  // as stored: an empty column reads 0, as the component takes it
  Fonte EmVigor() const;  // by the window's libraries
  Fonte DoComponente() const;  // by the stored ones
};

// The row of the company (empresa.recno); Existe false when it has none.
LinhaCertificado LeLinha(TZConnection* Conexao, const QString& RecnoEmpresa);

// What the summary and the checks need of a certificate that was read.
struct LeituraCertificado {
  bool Ok = false;
  QString Erro;  // why it could not be read (Portuguese)
  QString RazaoSocial, Cnpj, Serie, Emissor, Sujeito;
  QDate Validade;
};
LeituraCertificado LeArquivo(const QString& Caminho, const QString& Senha);
LeituraCertificado LeDados(const QByteArray& Pfx, const QString& Senha);
// The certificate of the row's source; a source this system cannot read (the
// machine's certificate store) gives the facade's reason.
LeituraCertificado LeDaLinha(const LinhaCertificado& Linha);

// The summary label: the certificate's name, serial, issuer and expiry, or
// "Certificado não selecionado".
QString Resumo(const LeituraCertificado& L);
extern const char* const SemCertificado;
// The warning of a certificate past or near its end (the user's nickname first);
// empty while it has more than ten days.
QString AvisoValidade(const QString& Apelido, const QDate& Validade, const QDate& Hoje);

// Messages (the nickname goes before them).
extern const char* const MensagemSemSenha;
QString MensagemLeitura(const QString& Erro);

// The open dialog's title and filter.
extern const char* const TituloEscolha;
extern const char* const FiltroEscolha;

// The company's empresa.recno by its name; empty when not found.
QString RecnoEmpresa(TZConnection* Conexao, const QString& Empresa);

// The outcome of storing a chosen or edited certificate.
struct Resultado {
  bool Gravado = false;
  QString Mensagem;  // the refusal, the nickname first; the old setting is kept
  QString Aviso;     // the validity warning of a stored certificate, the nickname first
};
// A certificate chosen in the open dialog for a source (Arquivo: the file's path
// is kept; Banco: its bytes go into the row), with the typed password: read
// first, stored only when it can be read with that password. Repositorio: the
// serial of a certificate of the program's store (Arquivo holds the serial, no
// password), stored when the store reads it.
Resultado GuardaEscolhido(TZConnection* Conexao, const QString& RecnoEmpresa, Fonte F, const QString& Arquivo,
                          const QString& Senha, const QString& Apelido, const QDate& Hoje);
// "Salvar" of the certificate page: the path and the password as edited (an
// empty password keeps the stored one), checked and stored as above. The path
// of Lida (the row the page showed) saved again is written only while the row,
// locked, still holds that certificate.
Resultado GuardaEditado(TZConnection* Conexao, const QString& RecnoEmpresa, const QString& Caminho,
                        const QString& Senha, const QString& Apelido, const QDate& Hoje,
                        const LinhaCertificado* Lida = nullptr);

// A certificate kept in the row that its stored password does not open: the
// password typed again, stored when it opens the certificate (the certificate
// stays in the row whatever the outcome).
Resultado GuardaSenhaBanco(TZConnection* Conexao, const QString& RecnoEmpresa, const QString& Senha,
                           const QString& Apelido, const QDate& Hoje);

// Statements. Each returns false with the reason in *Erro when the database
// refused it; nothing is half written.
// The row of a company without one, with the libraries given.
bool CriaLinha(TZConnection* Conexao, const QString& RecnoEmpresa, const Bibliotecas& Libs, QString* Erro);
// The five library codes of the row; given the codes the window read (Lidas),
// only those that differ from them.
bool GravaBibliotecas(TZConnection* Conexao, const QString& Recno, const Bibliotecas& Libs, QString* Erro,
                      const Bibliotecas* Lidas = nullptr);
// The codes of Libs written only into the library columns of the row still empty.
bool CompletaBibliotecas(TZConnection* Conexao, const QString& Recno, const Bibliotecas& Libs, QString* Erro);
// A PFX file on disk (source 1) or kept in the database (source 2) with its
// password: the other sources' columns are emptied and the libraries set. With
// Lida, the file is written only while the row, locked, still holds its certificate.
bool GravaArquivo(TZConnection* Conexao, const QString& RecnoEmpresa, const QString& Caminho, const QString& Senha,
                  QString* Erro, const LinhaCertificado* Lida = nullptr);
bool GravaBanco(TZConnection* Conexao, const QString& RecnoEmpresa, const QByteArray& Pfx, const QString& Senha,
                QString* Erro);
// A certificate of the program's store by its serial (source 3): the other
// sources' columns and the password emptied, SSLLib 3.
bool GravaSerial(TZConnection* Conexao, const QString& RecnoEmpresa, const QString& Serial, QString* Erro);
// Whether two readings of a company's row hold one certificate (its file kept,
// its path and its serial).
bool MesmoCertificado(const LinhaCertificado& A, const LinhaCertificado& B);
// "Retirar certificado": the certificate columns emptied, the libraries kept,
// only while the row, locked, still holds the certificate of Lida (the one the
// page showed); one another workstation chose meanwhile stays, and Erro says so.
bool Retira(TZConnection* Conexao, const QString& RecnoEmpresa, const LinhaCertificado& Lida, QString* Erro);

// The emission settings of one document model (the "NFe" or the "NFCe" page).
// Positions of the lists and radio groups; -1 when nothing is chosen.
struct Emissao {
  int Ambiente = 1;  // 0 production, 1 homologation
  int FormaEmissao = 0;
  int TipoDanfe = 0;             // 0 portrait, 1 landscape
  int Crt = 0;                   // position: code minus one
  QString DataHoraContingencia;  // "dd/mm/yyyy hh:nn:ss", or the mask's blanks
  QString MotivoContingencia;
  QString NcmPadrao, CstPadrao, CfopPadrao;  // the NFC-e page's sale defaults
};
// The page as the row holds it (the defaults of an empty column).
Emissao LeEmissao(TZConnection* Conexao, const QString& RecnoEmpresa, bool NFCe);
// The refusal of an NFC-e emission type other than normal or offline (the
// nickname goes before it); empty when accepted.
QString RecusaFormaNFCe(int FormaEmissao);
// The refusal of a contingency moment typed whole (its 14 digits) that is no
// moment ("31/02/2026 10:00:00", "05/03/2026 25:00:00"), named after the user;
// empty when it is one, or when it is not typed whole (the stored one is kept).
QString RecusaDataHoraContingencia(const QString& Apelido, const QString& Texto);
// The activity log's detail of a save, from the two lists' texts.
QString DetalheLogEmissao(const QString& FormaNFCe, const QString& FormaNFe);
extern const char* const OperacaoLogEmissao;
// Saves the page: a blank contingency moment takes the stored one, else now (one
// typed whole that is no moment is refused, nothing written); an
// empty motive the stored one, else "Falta de comunicação com a internet". A
// company without a row gets one with this page's columns and the CRT (and the
// NFC-e page's three sale defaults, so a company's first save keeps them).
// Given the page as it was read (Lida), a stored row takes only the settings
// changed since then; a kept one only fills its column when that is empty.
bool GravaEmissao(TZConnection* Conexao, const QString& RecnoEmpresa, bool NFCe, const Emissao& E,
                  const QDateTime& Agora, QString* Erro, const Emissao* Lida = nullptr);

// ---------------------------------------------------------------------------
// The component set up from the company's settings
// ---------------------------------------------------------------------------

// The company's certificate (by its empresa.recno) into the component: the
// libraries and TLS choice of the row, and exactly one source, in this order: the
// PFX kept in the row (unless SSLLib is 2 or 3), the program store's certificate
// of the serial, the PFX file of the path, each with the row's password. The
// other sources are emptied, so a certificate removed or changed is never used
// again. False (the sources emptied) when the row names no certificate.
bool CarregaCertificadoComponente(TZConnection* Conexao, const QString& RecnoEmpresa, TKvNFe& Componente);

// Loads a company's certificate and the emission settings of the component's
// model (NF-e or NFC-e, as the caller set it) into the component: the web
// services' state from the company's siglaestado (an unknown text leaves it),
// then, when the row names a certificate, the certificate as above and the
// model's environment, DANFE kind and emission form (each only when stored), and
// one note added to the component's list carrying the CRT and the contingency
// moment and motive. Nothing else of the component changes; no message.
void CarregarConfiguracaoNFe(const QString& Empresa, TKvNFe& Componente, TZConnection* Conexao = nullptr);

}  // namespace certificado
