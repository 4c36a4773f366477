/*
 * Keeps a company's digital certificate, its security library codes and its emission settings in
 * the company's configfiscal row, and loads them into the NF-e component. A chosen certificate is
 * first opened with its password, and a reading that fails ends in a message with nothing written.
 * What was read goes through one posting that locks the company, looks the row up again, and
 * updates or inserts it. Other workstations share that row, so several writers take the values a
 * page showed and compare before overwriting. Readers take the row of lowest recno and let one
 * source win: the PFX in the database, then the serial number, then the file path.
 */
#include "fiscal/nfce/CertificadoDigitalRegras.h"

#include <QFile>
#include <exception>
#include <functional>
#include <iterator>

#include "common/core/UntFuncoesGenericas.h"
#include "db/ConfigFiscalPadrao.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCertificado.h"
#include "platform/KvSysUtils.h"

namespace certificado {

namespace {

// Both limits are checked in gravaFonte before any statement runs. The password limit applies to
// the protected form, not to the text typed, so a password well under 255 characters can still be
// refused.
constexpr int TamanhoSenhaGuardada = 255;  // configfiscal.senha
constexpr int TamanhoCaminho = 150;        // configfiscal.caminho

// The protected form of a password, as the column keeps it.
QString protegida(TZConnection* c, const QString& senha) {
  // An empty password stays an empty column instead of becoming a protected empty text, so a row
  // without a password still looks like one.
  return senha.isEmpty() ? QString() : ProtegeSegredo(c, senha);
}

// Copies what the pages show out of an opened certificate. The time of day of the expiry is
// dropped, so later comparisons are by day: a certificate ending today is not yet past its date
// for AvisoValidade.
LeituraCertificado leitura(const kv::KvCertificado& c) {
  LeituraCertificado l;
  l.Ok = true;
  l.RazaoSocial = c.razaoSocial();
  l.Cnpj = c.cnpjCpf();
  l.Serie = c.numeroSerie();
  l.Emissor = c.nomeEmissor();
  l.Sujeito = c.nomeSujeito();
  l.Validade = c.validoAte().date();
  return l;
}

// Turns the opening of a certificate into a result that never throws a standard exception. The
// callable runs inside the try, so a wrong password, an unreadable file or a serial number not
// found that raises one comes back as Ok false with its text in Erro. Callers must therefore test
// Ok before using the other fields.
template <typename F>
LeituraCertificado lendo(F&& f) {
  try {
    return leitura(f());
  } catch (const std::exception& e) {
    LeituraCertificado l;
    l.Erro = QString::fromUtf8(e.what());
    return l;
  }
}

// Runs one statement with its values bound; false with the reason on a refusal.
bool executa(TZConnection* c, const QString& sql, const std::function<void(TZQuery&)>& valores, QString* erro) {
  try {
    TZQuery q(c);
    q.SQL.SetText(sql);
    // The binder is optional: callers whose values are already in the text pass an empty one, and
    // calling an empty std::function would throw.
    if (valores) valores(q);
    q.ExecSQL();
    return true;
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
}

// Writes a company's row of fiscal settings in one posting, the row looked up
// again under the company's lock: two workstations saving a company's first
// settings at once make one row, the later save updating what the first
// inserted, where each inserted its own and only the first was ever read. Sql
// gives the statement for the row as found (its recno; empty when none).
bool gravaLinhaEmpresa(TZConnection* c, const QString& recnoEmpresa,
                       const std::function<QString(const QString& recno)>& sql,
                       const std::function<void(TZQuery&, const QString& recno)>& valores, QString* erro) {
  try {
    // The company's own row is locked first because a company without settings has no configfiscal
    // row to lock. Two first saves then queue at that lock, and the second finds the row the first
    // inserted.
    ExecutaLancamento(
        [&] {
          const ParametrosSql e{{QStringLiteral("e"), recnoEmpresa}};
          TZQuery trava(c);
          if (!AbreConsultaParametros(&trava, c, QStringLiteral("select recno from empresa where recno=:e for update"),
                                      e) ||
              !AbreConsultaParametros(&trava, c,
                                      QStringLiteral("select recno from configfiscal where id_empresa=:e order by "
                                                     "recno limit 1 for update"),
                                      e))
            throw EKvErro(QStringLiteral("não foi possível ler a configuração fiscal da empresa"));
          // An empty recno tells both callbacks that the row must be inserted.
          const QString recno = trava.IsEmpty() ? QString() : trava.Fields(0)->AsString();
          TZQuery q(c);
          // The statement is built here, with the locks held, so a callback may still read the row
          // and throw to give up the posting, as the one of gravaFonte does.
          q.SQL.SetText(sql(recno));
          if (valores) valores(q, recno);
          q.ExecSQL();
        },
        c);
    return true;
  } catch (const EAbort&) {
    // An abort is passed on to the caller rather than reported as a failed save; its handler has
    // to stand before the general one to be reached.
    throw;
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
}

const QString kCertificadoAlterado =
    QStringLiteral("o certificado foi alterado em outra estação depois que esta tela o mostrou");

// Whether the company's row, read locked in the posting under way, still holds
// the certificate of Lida (a company without a row holds none to lose).
bool certificadoComoLido(TZConnection* c, const QString& recnoEmpresa, const LinhaCertificado& lida) {
  TZQuery q(c);
  if (!AbreConsultaParametros(&q, c,
                              QStringLiteral("select arquivo,caminho,serial from configfiscal where id_empresa=:e "
                                             "order by recno limit 1 for update"),
                              {{QStringLiteral("e"), recnoEmpresa}}))
    throw EKvErro(QStringLiteral("não foi possível ler a configuração fiscal da empresa"));
  if (q.IsEmpty()) return true;
  LinhaCertificado agora;
  // Read and trimmed the way LeLinha does it, and with the file column in its raw stored form. A
  // difference in trimming or decoding would make an untouched certificate look changed.
  agora.ArquivoGuardado = q.Fields(0)->AsBytes();
  agora.Caminho = q.Fields(1)->AsString().trimmed();
  agora.Serial = q.Fields(2)->AsString().trimmed();
  return MesmoCertificado(agora, lida);
}

// The SET fragment shared by the updates that replace the certificate. The codes are integers, so
// they go into the text directly; the caller adds the other columns before it and the where clause
// after it.
QString atribuiBibliotecas(const Bibliotecas& b) {
  return QStringLiteral("SSLLib=%1,CryptLib=%2,HttpLib=%3,XmlSignLib=%4,SSLType=%5")
      .arg(b.SSLLib)
      .arg(b.CryptLib)
      .arg(b.HttpLib)
      .arg(b.XmlSignLib)
      .arg(b.SSLType);
}

// The certificate columns of a company's row, written in one statement whether
// the row exists or not.
bool gravaFonte(TZConnection* c, const QString& recnoEmpresa, const Bibliotecas& libs, const QByteArray& pfx,
                const QString& caminho, const QString& senha, QString* erro, const LinhaCertificado* lida = nullptr) {
  const auto sql = [&](const QString& recno) {
    // Written over the certificate the page showed only: one another
    // workstation chose meanwhile stays.
    if (lida && !certificadoComoLido(c, recnoEmpresa, *lida)) throw EKvErro(kCertificadoAlterado);
    // The serial number is emptied along with the write because it outranks the path when the
    // source is chosen: left in place, it would keep the repository certificate in force over the
    // file just saved.
    return !recno.isEmpty()
               ? QStringLiteral("update configfiscal set arquivo=:arquivo,caminho=:caminho,senha=:senha,serial='',") +
                     atribuiBibliotecas(libs) + QStringLiteral(" where recno=") + EntreAspas(recno)
               : QStringLiteral(
                     "insert into configfiscal (id_empresa,arquivo,caminho,senha,serial,SSLLib,CryptLib,"
                     "HttpLib,XmlSignLib,SSLType) values (%1,:arquivo,:caminho,:senha,'',%2,%3,%4,%5,%6)")
                     .arg(EntreAspas(recnoEmpresa))
                     .arg(libs.SSLLib)
                     .arg(libs.CryptLib)
                     .arg(libs.HttpLib)
                     .arg(libs.XmlSignLib)
                     .arg(libs.SSLType);
  };
  // The password is protected before the posting starts, so a failure there returns with its
  // reason while no lock is held and nothing has been written.
  QString guardada;
  try {
    guardada = protegida(c, senha);
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
  // The columns hold the path and the protected form whole, or nothing is written.
  if (guardada.size() > TamanhoSenhaGuardada || caminho.size() > TamanhoCaminho) {
    if (erro)
      *erro = caminho.size() > TamanhoCaminho
                  ? QStringLiteral("o caminho do arquivo passa de %1 caracteres").arg(TamanhoCaminho)
                  : QStringLiteral("a senha é longa demais");
    return false;
  }
  return gravaLinhaEmpresa(
      c, recnoEmpresa, sql,
      [&](TZQuery& q, const QString&) {
        // The update and the insert use the same three parameter names, so one binder serves both.
        // An empty PFX empties the column, which is how saving a path drops a certificate kept in
        // the database before.
        q.ParamByName(QStringLiteral("arquivo"))->SetAsBlob(pfx);
        q.ParamByName(QStringLiteral("caminho"))->SetAsString(caminho);
        q.ParamByName(QStringLiteral("senha"))->SetAsString(guardada);
      },
      erro);
}

}  // namespace

const char* const SemCertificado = "Certificado não selecionado";
const char* const MensagemSemSenha = ", defina a senha do certificado!";
const char* const TituloEscolha = "Selecione o Certificado";
const char* const FiltroEscolha = "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*";

// What each choice means here: the certificate of a file or of the database is
// read by OpenSSL, one of the certificate store is taken from the program's store;
// the connection to the authority always goes through the program's HTTPS client.
QStringList ListaSSLLib() {
  // The position in each of these lists is the code stored in the row, so entries can't be
  // reordered or removed without changing what saved rows mean. Codes 2 and 3 here are the two
  // repository entries, the ones that make a stored PFX be passed over.
  return {QStringLiteral("Nenhuma"),
          QStringLiteral("OpenSSL (certificado em arquivo ou no banco)"),
          QStringLiteral("Repositório de certificados"),
          QStringLiteral("Repositório de certificados (padrão)"),
          QStringLiteral("Criptografia do sistema"),
          QStringLiteral("Personalizada")};
}
QStringList ListaCryptLib() {
  return {QStringLiteral("Nenhuma"), QStringLiteral("OpenSSL"), QStringLiteral("Repositório de certificados"),
          QStringLiteral("Criptografia do sistema")};
}
// Positions 2 and 3 are the entries that offer a choice of protocol, and TipoSSLHabilitado tests
// those same numbers.
QStringList ListaHttpLib() {
  return {QStringLiteral("Nenhuma"), QStringLiteral("Conexão do sistema"),
          QStringLiteral("Conexão do sistema com escolha do protocolo"),
          QStringLiteral("OpenSSL com escolha do protocolo"), QStringLiteral("Conexão padrão")};
}
QStringList ListaXmlSignLib() {
  return {QStringLiteral("Nenhuma"), QStringLiteral("Assinatura XMLSec"), QStringLiteral("Assinatura do sistema"),
          QStringLiteral("Assinatura do sistema com o repositório"), QStringLiteral("Assinatura LibXml2")};
}
QStringList ListaSSLType() {
  return {QStringLiteral("Todos"),   QStringLiteral("SSL 2"),   QStringLiteral("SSL 3"),
          QStringLiteral("TLS 1.0"), QStringLiteral("TLS 1.1"), QStringLiteral("TLS 1.2"),
          QStringLiteral("TLS 1.3"), QStringLiteral("SSH 2")};
}
QStringList ListaFormaEmissao() {
  // The position is the stored code and must stay in step with the names in CodigoFormaEmissao.
  // Position 0 is normal emission and 8 is off-line, the two that RecusaFormaNFCe lets through for
  // NFC-e.
  return {QStringLiteral("Normal"),
          QStringLiteral("Contingência em formulário de segurança (FS)"),
          QStringLiteral("Contingência SCAN"),
          QStringLiteral("Contingência DPEC"),
          QStringLiteral("Contingência em formulário de segurança (FS-DA)"),
          QStringLiteral("Contingência SVC-AN (Ambiente Nacional)"),
          QStringLiteral("Contingência SVC-RS (Rio Grande do Sul)"),
          QStringLiteral("Contingência SVC-SP (São Paulo)"),
          QStringLiteral("Contingência off-line")};
}
// Gives the name for a position of ListaFormaEmissao, 5 giving "teSVCAN". A position outside the
// table, such as the -1 of a list with nothing selected, gives an empty text.
QString CodigoFormaEmissao(int Indice) {
  static const char* const codigos[] = {"teNormal", "teContingencia", "teSCAN",  "teDPEC",   "teFSDA",
                                        "teSVCAN",  "teSVCRS",        "teSVCSP", "teOffLine"};
  return Indice >= 0 && Indice < int(std::size(codigos)) ? QLatin1String(codigos[Indice]) : QString();
}
// Positions here start at 0 while the crt column holds 1 to 3, so reading subtracts one and saving
// adds one.
QStringList ListaCrt() {
  return {QStringLiteral("1 - Simples nacional"), QStringLiteral("2 - Simples nacional - Excesso sublime ..."),
          QStringLiteral("3 - Regime normal")};
}

// The codes written when the PFX goes into the database, in the order SSLLib, CryptLib, HttpLib,
// XmlSignLib, SSLType. SSLLib must be neither 2 nor 3, or the stored PFX would be ignored when the
// source is chosen; 4 meets that.
Bibliotecas BibliotecasBanco() { return Bibliotecas{4, 3, 2, 4, 0}; }

// The SSL type counts only for the two connection entries whose text offers a choice of protocol.
bool TipoSSLHabilitado(int HttpLib) { return HttpLib == 2 || HttpLib == 3; }

namespace {
// Picks the source by the order database, serial number, path. A stored PFX is skipped when the
// library code is one of the repository's: with a PFX and a serial both filled, code 4 gives Banco
// and code 3 gives Repositorio.
Fonte fonteDaLinha(const LinhaCertificado& l, int sslLib) {
  if (!l.Arquivo.isEmpty() && sslLib != 2 && sslLib != 3) return Fonte::Banco;
  if (!l.Serial.trimmed().isEmpty()) return Fonte::Repositorio;
  if (!l.Caminho.trimmed().isEmpty()) return Fonte::Arquivo;
  return Fonte::Nenhuma;
}
}  // namespace

// Decides by the codes as stored, where an empty column counts as 0, so an empty SSLLib lets the
// stored PFX win. EmVigor decides by the codes completed with the defaults, and the two can differ
// for a row whose library columns are empty.
Fonte LinhaCertificado::DoComponente() const { return fonteDaLinha(*this, Guardadas.SSLLib); }

// The source the pages work with, by the same order of precedence but using the completed codes in
// Libs. A change to the order here has to be made in fonteDaLinha too, or the page and the
// component would use different certificates.
Fonte LinhaCertificado::EmVigor() const {
  if (!Arquivo.isEmpty() && Libs.SSLLib != 2 && Libs.SSLLib != 3) return Fonte::Banco;
  if (!Serial.trimmed().isEmpty()) return Fonte::Repositorio;
  if (!Caminho.trimmed().isEmpty()) return Fonte::Arquivo;
  return Fonte::Nenhuma;
}

// Reads the company's row with the password and the PFX already decoded. A failed query and a
// company without a row both return the default line with Existe not set, so a caller can't tell
// them apart.
LinhaCertificado LeLinha(TZConnection* c, const QString& RecnoEmpresa) {
  LinhaCertificado l;
  TZQuery q(c);
  if (!AbreConsultaParametros(&q, c,
                              QStringLiteral("select recno,arquivo,caminho,serial,senha,SSLLib,CryptLib,HttpLib,"
                                             "XmlSignLib,SSLType from configfiscal where id_empresa=:empresa order "
                                             "by recno limit 1"),
                              {{QStringLiteral("empresa"), RecnoEmpresa}}) ||
      q.IsEmpty())
    return l;
  l.Existe = true;
  l.Recno = q.FieldByName(QStringLiteral("recno"))->AsString();
  // ArquivoGuardado keeps the column exactly as stored, while Arquivo may be decoded below. The
  // comparison with another workstation's save uses the stored form, and so needs no decoding.
  l.Arquivo = l.ArquivoGuardado = q.FieldByName(QStringLiteral("arquivo"))->AsBytes();
  // A PFX kept through the secret store is text with its prefix.
  if (l.Arquivo.startsWith("KV1:") || l.Arquivo.startsWith("KV2:"))
    l.Arquivo = QByteArray::fromBase64(LeSegredo(c, QString::fromLatin1(l.Arquivo)).toLatin1());
  l.Caminho = q.FieldByName(QStringLiteral("caminho"))->AsString().trimmed();
  l.Serial = q.FieldByName(QStringLiteral("serial"))->AsString().trimmed();
  l.Senha = LeSegredo(c, q.FieldByName(QStringLiteral("senha"))->AsString());
  // An empty column takes the given default, but a stored 0 is a choice and stays 0.
  auto codigo = [&](const char* coluna, int padrao) {
    TField* f = q.FieldByName(QLatin1String(coluna));
    return f->IsNull() || f->AsString().trimmed().isEmpty() ? padrao : f->AsInteger();
  };
  const Bibliotecas p;
  // The same columns are read twice: once with the defaults of Bibliotecas for what the pages
  // show, once with 0 for what the component receives. Both initialisers depend on the order of
  // the fields.
  l.Libs = {codigo("SSLLib", p.SSLLib), codigo("CryptLib", p.CryptLib), codigo("HttpLib", p.HttpLib),
            codigo("XmlSignLib", p.XmlSignLib), codigo("SSLType", p.SSLType)};
  l.Guardadas = {codigo("SSLLib", 0), codigo("CryptLib", 0), codigo("HttpLib", 0), codigo("XmlSignLib", 0),
                 codigo("SSLType", 0)};
  return l;
}

// The stored path is turned into one for this system only at the moment of reading; the row keeps
// the path as it was given.
LeituraCertificado LeArquivo(const QString& Caminho, const QString& Senha) {
  return lendo([&] { return kv::KvCertificado::deArquivoPfx(CaminhoSistema(Caminho), Senha); });
}

LeituraCertificado LeDados(const QByteArray& Pfx, const QString& Senha) {
  return lendo([&] { return kv::KvCertificado::dePfx(Pfx, Senha); });
}

// Opens the certificate of the source in force. With no source the result has Ok false and an
// empty Erro, which sets "nothing chosen" apart from a certificate that failed to open with a
// reason.
LeituraCertificado LeDaLinha(const LinhaCertificado& l) {
  switch (l.EmVigor()) {
    case Fonte::Banco:
      return LeDados(l.Arquivo, l.Senha);
    case Fonte::Repositorio:
      return lendo([&] { return kv::KvCertificado::doRepositorio(l.Serial); });
    case Fonte::Arquivo:
      return LeArquivo(l.Caminho, l.Senha);
    case Fonte::Nenhuma:
      break;
  }
  return {};
}

// A certificate that could not be opened reads the same as none chosen; the reason stays in Erro
// for whoever needs it.
QString Resumo(const LeituraCertificado& L) {
  if (!L.Ok) return QString::fromUtf8(SemCertificado);
  return nfcetela::TextoCertificado(L.RazaoSocial, L.Serie, L.Emissor, L.Validade);
}

// Gives an empty text while the expiry is not near. Past the date the wording changes: with an
// expiry yesterday it says the certificate is expired, with one today it is still the warning of a
// coming expiry.
QString AvisoValidade(const QString& Apelido, const QDate& Validade, const QDate& Hoje) {
  if (!nfcetela::CertificadoVencendo(Validade, Hoje)) return {};
  if (Validade < Hoje)
    return Apelido + QStringLiteral(", o certificado selecionado está vencido desde ") +
           Validade.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("! Ele não serve para emitir notas.");
  return nfcetela::AvisoVencimentoCertificado(Apelido, Validade);
}

QString MensagemLeitura(const QString& Erro) {
  return QStringLiteral(", não foi possível usar este certificado: ") + Erro +
         QStringLiteral(". A configuração anterior foi mantida.");
}

// Finds the company by its description. The empty result stands for both a company not found and a
// query that failed.
QString RecnoEmpresa(TZConnection* c, const QString& Empresa) {
  TZQuery q(c);
  if (!AbreConsultaParametros(&q, c,
                              QStringLiteral("SELECT recno,descricao,siglaestado FROM empresa where descricao=:empresa"),
                              {{QStringLiteral("empresa"), Empresa}}) ||
      q.IsEmpty())
    return {};
  return q.FieldByName(QStringLiteral("recno"))->AsString();
}

namespace {

// A certificate that was read is stored by Grava; one that could not be read is
// refused and the old setting kept.
Resultado guarda(const LeituraCertificado& l, const QString& apelido, const QDate& hoje,
                 const std::function<bool(QString*)>& grava) {
  Resultado r;
  // Nothing is written for a certificate that did not open, so a mistyped password can't replace a
  // setting that works.
  if (!l.Ok) {
    r.Mensagem = apelido + MensagemLeitura(l.Erro);
    return r;
  }
  QString erro;
  if (!grava(&erro)) {
    r.Mensagem = apelido + QStringLiteral(", não foi possível gravar o certificado: ") + erro +
                 QStringLiteral(". A configuração anterior foi mantida.");
    return r;
  }
  r.Gravado = true;
  // An expired certificate is stored all the same; the warning travels with a successful result,
  // so Gravado true does not mean that Aviso is empty.
  r.Aviso = AvisoValidade(apelido, l.Validade, hoje);
  return r;
}

// Whether PFX bytes are given decides where the certificate is kept: with bytes they go into the
// row, without them only the path does. The reading passed in must come from the same bytes or
// path, because it alone decides whether the write happens.
Resultado guardaPfx(TZConnection* c, const QString& recnoEmpresa, const LeituraCertificado& l, const QByteArray& pfx,
                    const QString& caminho, const QString& senha, const QString& apelido, const QDate& hoje,
                    const LinhaCertificado* lida = nullptr) {
  return guarda(l, apelido, hoje, [&](QString* erro) {
    return pfx.isEmpty() ? GravaArquivo(c, recnoEmpresa, caminho, senha, erro, lida)
                         : GravaBanco(c, recnoEmpresa, pfx, senha, erro);
  });
}

}  // namespace

Resultado GuardaEscolhido(TZConnection* c, const QString& RecnoEmpresa, Fonte F, const QString& Arquivo,
                          const QString& Senha, const QString& Apelido, const QDate& Hoje) {
  Resultado r;
  // For the repository, Arquivo carries a serial number instead of a path and no password is
  // asked. The number saved is the one the opened certificate reports, not the text received.
  if (F == Fonte::Repositorio) {
    const LeituraCertificado l = lendo([&] { return kv::KvCertificado::doRepositorio(Arquivo); });
    return guarda(l, Apelido, Hoje, [&](QString* erro) { return GravaSerial(c, RecnoEmpresa, l.Serie, erro); });
  }
  // Refused before the file is touched, so a missing password gets its own message instead of a
  // reading error.
  if (Senha.isEmpty()) {
    r.Mensagem = Apelido + QString::fromUtf8(MensagemSemSenha);
    return r;
  }
  if (F != Fonte::Banco)
    return guardaPfx(c, RecnoEmpresa, LeArquivo(Arquivo, Senha), {}, Arquivo, Senha, Apelido, Hoje);
  QByteArray pfx;
  try {
    // The file is read once, and the same bytes are checked with the password and then stored.
    // Reading it a second time for the write could store a file replaced in between.
    pfx = kv::KvCertificado::leArquivoPfx(CaminhoSistema(Arquivo));
  } catch (const EKvErro& e) {
    r.Mensagem = Apelido + MensagemLeitura(e.mensagem());
    return r;
  }
  return guardaPfx(c, RecnoEmpresa, LeDados(pfx, Senha), pfx, QString(), Senha, Apelido, Hoje);
}

// Saves an edited path or password according to the source in force. Results with neither Gravado
// nor Mensagem mean there was nothing to save: a repository certificate has no path or password to
// edit, and an empty path is not a request to remove the certificate.
Resultado GuardaEditado(TZConnection* c, const QString& RecnoEmpresa, const QString& Caminho, const QString& Senha,
                        const QString& Apelido, const QDate& Hoje, const LinhaCertificado* Lida) {
  const LinhaCertificado l = LeLinha(c, RecnoEmpresa);
  // An empty password field means the user typed none, so the saved one is used. A new path typed
  // alone is thus tried with the old password.
  const QString senha = Senha.isEmpty() ? l.Senha : Senha;
  // The PFX kept in the row is checked with the password and written again.
  if (l.EmVigor() == Fonte::Banco)
    return guardaPfx(c, RecnoEmpresa, LeDados(l.Arquivo, senha), l.Arquivo, QString(), senha, Apelido, Hoje);
  if (l.EmVigor() == Fonte::Repositorio) return {};
  const QString caminho = Caminho.trimmed();
  if (caminho.isEmpty()) return {};
  // The path the page showed, saved again (with a password typed for it): only
  // over that certificate. A path typed here is this user's own choice.
  if (Lida && caminho == Lida->Caminho) {
    if (senha.isEmpty()) {
      Resultado r;
      r.Mensagem = Apelido + QString::fromUtf8(MensagemSemSenha);
      return r;
    }
    return guardaPfx(c, RecnoEmpresa, LeArquivo(caminho, senha), {}, caminho, senha, Apelido, Hoje, Lida);
  }
  return GuardaEscolhido(c, RecnoEmpresa, Fonte::Arquivo, caminho, senha, Apelido, Hoje);
}

// Changes the password only where the PFX kept in the row is in force; for the other sources it
// returns an empty result. Unlike GuardaEditado, it refuses an empty password instead of falling
// back on the saved one.
Resultado GuardaSenhaBanco(TZConnection* c, const QString& RecnoEmpresa, const QString& Senha, const QString& Apelido,
                           const QDate& Hoje) {
  const LinhaCertificado l = LeLinha(c, RecnoEmpresa);
  if (l.EmVigor() != Fonte::Banco) return {};
  if (Senha.isEmpty()) {
    Resultado r;
    r.Mensagem = Apelido + QString::fromUtf8(MensagemSemSenha);
    return r;
  }
  return guardaPfx(c, RecnoEmpresa, LeDados(l.Arquivo, Senha), l.Arquivo, QString(), Senha, Apelido, Hoje);
}

// Inserts without looking for an existing row, so the caller must know that the company has none.
// The readers take the lowest recno, and a second row would not be the one they read.
bool CriaLinha(TZConnection* c, const QString& RecnoEmpresa, const Bibliotecas& b, QString* Erro) {
  return executa(c,
                 QStringLiteral("insert into configfiscal (id_empresa,SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType) "
                                "values (%1,%2,%3,%4,%5,%6)")
                     .arg(EntreAspas(RecnoEmpresa))
                     .arg(b.SSLLib)
                     .arg(b.CryptLib)
                     .arg(b.HttpLib)
                     .arg(b.XmlSignLib)
                     .arg(b.SSLType),
                 {}, Erro);
}

namespace {
// The five library columns with their codes in b, in the order of the row.
QList<QPair<const char*, int>> colunasBibliotecas(const Bibliotecas& b) {
  return {{"SSLLib", b.SSLLib}, {"CryptLib", b.CryptLib}, {"HttpLib", b.HttpLib}, {"XmlSignLib", b.XmlSignLib},
          {"SSLType", b.SSLType}};
}
}  // namespace

bool GravaBibliotecas(TZConnection* c, const QString& Recno, const Bibliotecas& b, QString* Erro,
                      const Bibliotecas* Lidas) {
  // Given what the window showed, only the lists its user changed are written:
  // a library another workstation chose meanwhile in another list stays.
  const auto novas = colunasBibliotecas(b);
  // Without Lidas the second list stays empty and is never indexed, because the test below stops
  // at the missing pointer. With it, both lists come from the same function, so equal positions
  // are the same column.
  const auto antes = Lidas ? colunasBibliotecas(*Lidas) : decltype(novas){};
  QStringList sets;
  for (int i = 0; i < novas.size(); ++i)
    if (!Lidas || antes[i].second != novas[i].second)
      sets << QLatin1String(novas[i].first) + QLatin1Char('=') + QString::number(novas[i].second);
  // No change is a success without a statement; an update with an empty SET list would be a syntax
  // error. If only HttpLib went from 2 to 3, the statement sets HttpLib=3 and nothing else.
  if (sets.isEmpty()) return true;
  return executa(c,
                 QStringLiteral("update configfiscal set ") + sets.join(u',') + QStringLiteral(" where recno=") +
                     EntreAspas(Recno),
                 {}, Erro);
}

// Fills only the library columns that are still null or blank, and the database decides this
// column by column within the update. For code 3 the fragment is
// SSLLib=if(trim(ifnull(SSLLib,''))='',3,SSLLib), so a stored 0 is kept as a choice already made.
bool CompletaBibliotecas(TZConnection* c, const QString& Recno, const Bibliotecas& b, QString* Erro) {
  QStringList sets;
  for (const auto& [coluna, codigo] : colunasBibliotecas(b)) {
    const QString nome = QLatin1String(coluna);
    sets << nome + QStringLiteral("=if(trim(ifnull(") + nome + QStringLiteral(",''))='',") +
                QString::number(codigo) + u',' + nome + u')';
  }
  return executa(c,
                 QStringLiteral("update configfiscal set ") + sets.join(u',') + QStringLiteral(" where recno=") +
                     EntreAspas(Recno),
                 {}, Erro);
}

// Keeps the company's other library codes and sets SSLLib to 3. The path then becomes the source
// in force because gravaFonte empties both the PFX and the serial number, which come before it.
bool GravaArquivo(TZConnection* c, const QString& RecnoEmpresa, const QString& Caminho, const QString& Senha,
                  QString* Erro, const LinhaCertificado* Lida) {
  Bibliotecas libs = LeLinha(c, RecnoEmpresa).Libs;
  libs.SSLLib = 3;
  return gravaFonte(c, RecnoEmpresa, libs, QByteArray(), Caminho, Senha, Erro, Lida);
}

// Replaces all five library codes, not just SSLLib, and leaves the path and the serial number
// empty.
bool GravaBanco(TZConnection* c, const QString& RecnoEmpresa, const QByteArray& Pfx, const QString& Senha,
                QString* Erro) {
  return gravaFonte(c, RecnoEmpresa, BibliotecasBanco(), Pfx, QString(), Senha, Erro);
}

// Stores a repository certificate by its serial number and empties the other three certificate
// columns, so no old path or password stays behind it. SSLLib 3 also makes the choice of source
// pass over a stored PFX.
bool GravaSerial(TZConnection* c, const QString& RecnoEmpresa, const QString& Serial, QString* Erro) {
  Bibliotecas libs = LeLinha(c, RecnoEmpresa).Libs;
  libs.SSLLib = 3;
  return gravaLinhaEmpresa(
      c, RecnoEmpresa,
      [&](const QString& recno) {
        return !recno.isEmpty()
                   ? QStringLiteral("update configfiscal set arquivo='',caminho='',senha='',serial=:serial,") +
                         atribuiBibliotecas(libs) + QStringLiteral(" where recno=:recno")
                   : QStringLiteral(
                         "insert into configfiscal (id_empresa,arquivo,caminho,senha,serial,SSLLib,CryptLib,HttpLib,"
                         "XmlSignLib,SSLType) values (:empresa,'','','',:serial,%1,%2,%3,%4,%5)")
                         .arg(libs.SSLLib)
                         .arg(libs.CryptLib)
                         .arg(libs.HttpLib)
                         .arg(libs.XmlSignLib)
                         .arg(libs.SSLType);
      },
      [&](TZQuery& q, const QString& recno) {
        q.ParamByName(QStringLiteral("serial"))->SetAsString(Serial.trimmed());
        // The insert has no :recno and the update has no :empresa, so only the parameter present
        // in the statement just built is bound.
        if (!recno.isEmpty()) q.ParamByName(QStringLiteral("recno"))->SetAsString(recno);
        else q.ParamByName(QStringLiteral("empresa"))->SetAsString(RecnoEmpresa);
      },
      Erro);
}

// The password and the library codes are left out: changing either alone does not make it another
// certificate.
bool MesmoCertificado(const LinhaCertificado& A, const LinhaCertificado& B) {
  return A.ArquivoGuardado == B.ArquivoGuardado && A.Caminho == B.Caminho && A.Serial == B.Serial;
}

// Empties the certificate columns only while they still hold what the page showed; the library
// codes stay. The check and the update share one posting, with the row locked from the reading on.
// A company without a row passes the check, the update touches nothing, and the result is true.
bool Retira(TZConnection* c, const QString& RecnoEmpresa, const LinhaCertificado& Lida, QString* Erro) {
  bool outro = false;
  try {
    ExecutaLancamento(
        [&] {
          // The flag outlives the posting, since finding another certificate is not an exception:
          // the posting ends without a write and the message is made afterwards.
          outro = !certificadoComoLido(c, RecnoEmpresa, Lida);
          if (outro) return;
          TZQuery u(c);
          u.SQL.SetText(QStringLiteral(
              "update configfiscal set senha='',arquivo='',serial='',caminho='' where id_empresa=:e"));
          u.ParamByName(QStringLiteral("e"))->SetAsString(RecnoEmpresa);
          u.ExecSQL();
        },
        c);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& ex) {
    if (Erro) *Erro = QString::fromUtf8(ex.what());
    return false;
  }
  if (outro && Erro)
    *Erro = kCertificadoAlterado + QStringLiteral(": nada foi retirado !!!");
  return !outro;
}

const char* const OperacaoLogEmissao = "NFCe NFe Configuração";

namespace {

// Must match the date_format text in LeEmissao, because dataHora parses with it what that query
// returns.
const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// The CRT a company without a saved one issues with: by its "Simples Nacional" box.
QString crtPadraoDaEmpresa(TZConnection* c, const QString& RecnoEmpresa) {
  // A blank recno, a failed query and a company not found all count as not being under the
  // Simples, as does any box value other than T in either case.
  TZQuery q(c);
  const bool simples =
      !RecnoEmpresa.trimmed().isEmpty() &&
      AbreConsultaParametros(&q, c, QStringLiteral("select empresasimplesnacional from empresa where recno=:recno"),
                             {{QStringLiteral("recno"), RecnoEmpresa}}) &&
      !q.IsEmpty() && q.Fields(0)->AsString().trimmed().toUpper() == u"T";
  return configfiscal::CrtPadrao(simples);
}

// The format holds exactly 14 digits (2+2+4+2+2+2), so a partly typed moment, or an empty mask, is
// treated as none before parsing. An impossible date with all its digits fails in the parsing and
// also comes back invalid.
QDateTime dataHora(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {};
  if (SoNumeros(texto).size() != 14) return {};
  return QDateTime::fromString(texto.trimmed(), FormatoDataHora);
}

}  // namespace

// Reads the emission settings of one model, the prefix nfce or nfe choosing its columns, while crt
// and the sale defaults have no prefix variant. The defaults are set first, so a failed query or a
// missing row still gives a usable result.
Emissao LeEmissao(TZConnection* c, const QString& RecnoEmpresa, bool NFCe) {
  const QString m = NFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
  Emissao e;
  // Nothing saved: the defaults every note takes too.
  e.Crt = crtPadraoDaEmpresa(c, RecnoEmpresa).toInt() - 1;
  e.Ambiente = configfiscal::AmbientePadrao().toInt();
  e.FormaEmissao = configfiscal::FormaEmissaoPadrao().toInt();
  e.TipoDanfe = configfiscal::TipoDanfePadrao().toInt();
  TZQuery q(c);
  // The %1 is replaced in every place where it occurs, while the %d, %m and %Y of date_format stay
  // as they are, since arg only looks for a percent sign followed by a number.
  if (!AbreConsulta(&q, c,
                    QStringLiteral("select crt,%1ambiente as ambiente,%1formaemissao as forma,%1tipodanfe as danfe,"
                                   "date_format(%1datahoracontingencia,'%d/%m/%Y %H:%i:%s') as datahora,"
                                   "%1motivocontingencia as motivo,nfcencmpadraovenda,nfcecstpadraovenda,"
                                   "cfopnfcecab from configfiscal where id_empresa=")
                            .arg(m) +
                        EntreAspas(RecnoEmpresa) + QStringLiteral(" order by recno limit 1")) ||
      q.IsEmpty())
    return e;
  auto texto = [&](const char* coluna) { return q.FieldByName(QLatin1String(coluna))->AsString().trimmed(); };
  // Empty, non-numeric and out-of-range texts all take the default: with nine forms of emission,
  // "8" is kept and "9" falls back.
  auto codigo = [&](const char* coluna, int padrao, int quantos) {
    bool ok = false;
    const int v = texto(coluna).toInt(&ok);
    return ok && v >= 0 && v < quantos ? v : padrao;
  };
  // The column holds the tax regime's own code, the field its list position: "3" becomes 2. The
  // bound is 4 because the codes run up to 3, and a stored 0, which would give -1, is brought back
  // to the first entry.
  e.Crt = codigo("crt", e.Crt + 1, 4) - 1;
  if (e.Crt < 0) e.Crt = 0;
  e.Ambiente = codigo("ambiente", e.Ambiente, 2);
  e.TipoDanfe = codigo("danfe", e.TipoDanfe, 2);
  e.FormaEmissao = codigo("forma", e.FormaEmissao, ListaFormaEmissao().size());
  // A stored moment that is no moment (the zero date "00/00/0000 00:00:00") is
  // shown as none: saving the page then takes now, never refuses what was not typed.
  e.DataHoraContingencia = dataHora(texto("datahora")).isValid() ? texto("datahora") : QString();
  e.MotivoContingencia = texto("motivo");
  e.NcmPadrao = texto("nfcencmpadraovenda");
  e.CstPadrao = texto("nfcecstpadraovenda");
  e.CfopPadrao = texto("cfopnfcecab");
  return e;
}

// Returns the refusal text, or an empty one when the form is accepted. A negative position,
// nothing selected, is accepted too; position 6 would be refused with the names of positions 0 and
// 8 in the message.
QString RecusaFormaNFCe(int FormaEmissao) {
  if (FormaEmissao < 0 || FormaEmissao == 0 || FormaEmissao == 8) return {};
  // The two choices named as the list shows them.
  const QStringList formas = ListaFormaEmissao();
  return QStringLiteral(", para NFCe utilize somente uma das opões de emissão [ ") + formas.value(0) +
         QStringLiteral(" ou ") + formas.value(8) + QStringLiteral(" ]!");
}

// Only a moment with all 14 digits that is no real one, such as 31/02 with a full year and time,
// is refused. An incomplete text passes, because GravaEmissao then takes another moment in its
// place.
QString RecusaDataHoraContingencia(const QString& Apelido, const QString& Texto) {
  if (SoNumeros(Texto).size() != 14 || dataHora(Texto).isValid()) return {};
  return TextoDataIncorreta(Apelido, QStringLiteral("a Data e Hora ocorrência Contingência"));
}

QString DetalheLogEmissao(const QString& FormaNFCe, const QString& FormaNFe) {
  return QStringLiteral(" Tipo de emissão escolhida pelo usuário NFCe[") + FormaNFCe +
         QStringLiteral("] e Tipo de emissão escolhida pelo usuário NFe [") + FormaNFe + u']';
}

// Saves one model's emission page. Without Lida each column is written; with it, a column is
// overwritten only if the page changed it.
bool GravaEmissao(TZConnection* c, const QString& RecnoEmpresa, bool NFCe, const Emissao& E, const QDateTime& Agora,
                  QString* Erro, const Emissao* Lida) {
  const QString m = NFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
  const bool existe = LeLinha(c, RecnoEmpresa).Existe;
  // A moment typed whole is written as typed, never replaced by another one.
  if (!RecusaDataHoraContingencia(QString(), E.DataHoraContingencia).isEmpty()) {
    if (Erro) *Erro = QStringLiteral("a data e hora da contingência está incorreta");
    return false;
  }
  const Emissao guardada = existe ? LeEmissao(c, RecnoEmpresa, NFCe) : Emissao();
  // The moment comes from the first of these that is valid: the one typed, the one stored, Agora,
  // and last the server's clock. The reason follows the same idea, ending in a fixed text, so
  // neither column is left empty by a save.
  QDateTime momento = dataHora(E.DataHoraContingencia);
  if (!momento.isValid() && existe) momento = dataHora(guardada.DataHoraContingencia);
  if (!momento.isValid())
    momento = Agora.isValid() ? Agora
                              : QDateTime::fromString(::AgoraServidor(c).DataHoraTexto,
                                                      QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  QString motivo = E.MotivoContingencia.trimmed();
  if (motivo.isEmpty() && existe) motivo = guardada.MotivoContingencia;
  if (motivo.isEmpty()) motivo = QStringLiteral("Falta de comunicação com a internet");
  // Each column with the value the page gives it and the one it showed when read.
  struct Coluna {
    QString Nome;
    QVariant Valor;
    QVariant Lido;
  };
  // Written in the same format as the value to be saved, since the two are compared as text. If
  // the page showed no moment this stays null, and whatever moment was settled on counts as a
  // change.
  const auto momentoLido = [&]() -> QVariant {
    const QDateTime d = Lida ? dataHora(Lida->DataHoraContingencia) : QDateTime();
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
  };
  // The crt goes back to the column's numbering, position 2 as "3", undoing the subtraction in
  // LeEmissao. The value read is shifted as well, so the comparison is between like numbers.
  QList<Coluna> colunas{
      {m + QStringLiteral("ambiente"), QString::number(E.Ambiente),
       Lida ? QVariant(QString::number(Lida->Ambiente)) : QVariant()},
      {m + QStringLiteral("formaemissao"), QString::number(E.FormaEmissao),
       Lida ? QVariant(QString::number(Lida->FormaEmissao)) : QVariant()},
      {m + QStringLiteral("tipodanfe"), QString::number(E.TipoDanfe),
       Lida ? QVariant(QString::number(Lida->TipoDanfe)) : QVariant()},
      {m + QStringLiteral("datahoracontingencia"), momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), momentoLido()},
      {m + QStringLiteral("motivocontingencia"), motivo,
       Lida ? QVariant(Lida->MotivoContingencia.trimmed()) : QVariant()},
      {QStringLiteral("crt"), QString::number(E.Crt + 1), Lida ? QVariant(QString::number(Lida->Crt + 1)) : QVariant()}};
  // The NFC-e page's sale defaults (a company's first save keeps what was typed).
  if (NFCe)
    colunas << Coluna{QStringLiteral("nfcencmpadraovenda"), E.NcmPadrao.trimmed(),
                      Lida ? QVariant(Lida->NcmPadrao.trimmed()) : QVariant()}
            << Coluna{QStringLiteral("nfcecstpadraovenda"), E.CstPadrao.trimmed(),
                      Lida ? QVariant(Lida->CstPadrao.trimmed()) : QVariant()}
            << Coluna{QStringLiteral("cfopnfcecab"), E.CfopPadrao.trimmed(),
                      Lida ? QVariant(Lida->CfopPadrao.trimmed()) : QVariant()};
  QStringList nomes, v;
  for (const Coluna& k : colunas) {
    nomes << k.Nome;
    v << u':' + k.Nome;
  }
  const QString insercao = QStringLiteral("INSERT INTO configfiscal(%1,id_empresa) VALUES(%2,:id_empresa)")
                               .arg(nomes.join(u','), v.join(u','));
  // Only what the user changed since the page was read is written: a setting
  // another workstation saved meanwhile (the CRT the two pages share, the
  // environment) stays. A setting the page kept only fills a column still
  // empty, as the defaults of a first save always did.
  QStringList a;
  for (const Coluna& k : colunas) {
    const bool mudou = !Lida || k.Lido.toString() != k.Valor.toString();
    const bool data = k.Nome.endsWith(QLatin1String("datahoracontingencia"));
    // An environment changed from 1 to 0 gives nfceambiente=:nfceambiente, while one left alone
    // gives an if that keeps any value already there. The moment is tested for null only, being a
    // date column and not text.
    a << (mudou  ? k.Nome + QStringLiteral("=:") + k.Nome
          : data ? QStringLiteral("%1=if(%1 is null,:%1,%1)").arg(k.Nome)
                 : QStringLiteral("%1=if(%1 is null or %1='',:%1,%1)").arg(k.Nome));
  }
  const QString sql =
      QStringLiteral("UPDATE configfiscal set ") + a.join(u',') + QStringLiteral(" where id_empresa=:id_empresa");
  // The row inserted or updated as it stands under the company's lock: a first
  // save another workstation made meanwhile is updated, not doubled.
  return gravaLinhaEmpresa(
      c, RecnoEmpresa, [&](const QString& recno) { return recno.isEmpty() ? insercao : sql; },
      [&](TZQuery& q, const QString&) {
        // Each column's parameter occurs in the insert and in either form of the update, so the
        // same binding fits whichever statement was chosen under the lock.
        for (const Coluna& k : colunas) q.ParamByName(k.Nome)->SetAsString(k.Valor.toString());
        q.ParamByName(QStringLiteral("id_empresa"))->SetAsString(RecnoEmpresa);
      },
      Erro);
}

// ---------------------------------------------------------------------------
// The component set up from the company's settings
// ---------------------------------------------------------------------------

namespace {

// A stored library code, or the list's first value when outside it.
template <typename E>
E codigoDaLista(int codigo, int quantos) {
  // The bound keeps a stray code from becoming an enumeration value that does not exist: with six
  // entries, 5 passes while 6 and -1 become 0. The cast relies on the list and the enumeration
  // having the same order.
  return static_cast<E>(codigo >= 0 && codigo < quantos ? codigo : 0);
}

}  // namespace

// Hands the certificate in force to the component and returns whether there is one. With an empty
// recno or no certificate the library settings are left alone, but the four certificate fields are
// still emptied.
bool CarregaCertificadoComponente(TZConnection* c, const QString& RecnoEmpresa, TKvNFe& Componente) {
  InstalaRepositorio();
  TConfiguracoesNFe* cfg = Componente.Configuracoes();
  const LinhaCertificado l = RecnoEmpresa.isEmpty() ? LinhaCertificado() : LeLinha(c, RecnoEmpresa);
  // The source is chosen by the stored codes, the same ones passed to the component below, so the
  // libraries and the certificate agree.
  const Fonte fonte = l.DoComponente();
  QByteArray pfx;
  QString serie, arquivo, senha;
  if (fonte != Fonte::Nenhuma) {
    // The TLS choice and the libraries, in this order (a library may change the
    // others, as the window shows). The transport never goes below TLS 1.2.
    const Bibliotecas& b = l.Guardadas;
    cfg->WebServices()->SetSSLType(codigoDaLista<TSSLType>(b.SSLType, ListaSSLType().size()));
    cfg->Geral()->SetSSLLib(codigoDaLista<TSSLLib>(b.SSLLib, ListaSSLLib().size()));
    cfg->Geral()->SetSSLCryptLib(codigoDaLista<TSSLCryptLib>(b.CryptLib, ListaCryptLib().size()));
    cfg->Geral()->SetSSLHttpLib(codigoDaLista<TSSLHttpLib>(b.HttpLib, ListaHttpLib().size()));
    cfg->Geral()->SetSSLXmlSignLib(codigoDaLista<TSSLXmlSignLib>(b.XmlSignLib, ListaXmlSignLib().size()));
    cfg->Geral()->AtualizarXMLCancelado = true;
    switch (fonte) {
      case Fonte::Banco:
        pfx = l.Arquivo;
        senha = l.Senha;
        break;
      case Fonte::Repositorio:
        serie = l.Serial;
        break;
      case Fonte::Arquivo:
        arquivo = CaminhoSistema(l.Caminho);
        senha = l.Senha;
        break;
      case Fonte::Nenhuma:
        break;
    }
  }
  // Exactly one source, the others emptied: a company whose certificate changed,
  // or was removed, is never signed for with the one read before.
  cfg->Certificados()->SetDadosPFX(pfx);
  cfg->Certificados()->SetNumeroSerie(serie);
  cfg->Certificados()->SetArquivoPFX(arquivo);
  cfg->Certificados()->SetSenha(senha);
  return fonte != Fonte::Nenhuma;
}

// Sets up the component for the company of this description. The model must already be set in it,
// because it decides between the nfce and nfe columns. Without a certificate it stops after the
// state and the certificate fields, leaving environment and form of emission as they were.
void CarregarConfiguracaoNFe(const QString& Empresa, TKvNFe& Componente, TZConnection* Conexao) {
  TZConnection* c = kvschema::ConexaoRede(Conexao);
  TConfiguracoesNFe* cfg = Componente.Configuracoes();
  TZQuery e(c);
  if (!AbreConsultaParametros(&e, c,
                              QStringLiteral("SELECT recno,descricao,siglaestado FROM empresa where descricao=:empresa"),
                              {{QStringLiteral("empresa"), Empresa}}))
    return;
  const QString recno = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("recno"))->AsString();
  // An unknown state (the empty text too) leaves the component's.
  if (!e.IsEmpty()) cfg->WebServices()->SetUF(e.FieldByName(QStringLiteral("siglaestado"))->AsString().trimmed().toUpper());
  if (!CarregaCertificadoComponente(c, recno, Componente)) return;

  // The component's model, not a parameter, chooses the column prefix.
  const QString m = cfg->Geral()->ModeloDF() == moNFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
  TZQuery q(c);
  if (!AbreConsultaParametros(&q, c,
                              QStringLiteral("select crt,%1ambiente as ambiente,%1tipodanfe as danfe,%1formaemissao as "
                                             "forma,date_format(%1datahoracontingencia,'%Y-%m-%d %H:%i:%s') as "
                                             "datahora,%1motivocontingencia as motivo from configfiscal where "
                                             "id_empresa=:empresa order by recno limit 1")
                                  .arg(m),
                              {{QStringLiteral("empresa"), recno}}) ||
      q.IsEmpty())
    return;
  auto texto = [&](const char* coluna) { return q.FieldByName(QLatin1String(coluna))->AsString().trimmed(); };
  // The code n of a list gives the component's code n + 1; a code outside the
  // list gives its first value.
  auto codigo = [&](const char* coluna, int quantos) {
    // Gives the list position with 0 as the fallback, so the callers below add 1 to obtain the
    // component's code: position 8 of the forms becomes "9".
    bool ok = false;
    const int v = texto(coluna).toInt(&ok);
    return ok && v >= 0 && v < quantos ? v : 0;
  };
  // The regime, the contingency moment and its reason belong to a note and not to the
  // configuration, so a note is added here to carry them.
  NotaFiscal* n = Componente.NotasFiscais().Add();
  // Columns left empty take the defaults the certificate window shows.
  const QString crt = texto("crt").isEmpty() ? crtPadraoDaEmpresa(c, recno) : texto("crt");
  n->NFe.emit.CRT = crt == u"1" ? crtSimplesNacional : crt == u"2" ? crtSimplesExcessoReceita : crtRegimeNormal;
  // An empty environment takes the shared default, while a text outside 0 and 1 counts as 0,
  // production.
  cfg->WebServices()->Ambiente =
      (texto("ambiente").isEmpty() ? configfiscal::AmbientePadrao().toInt() : codigo("ambiente", 2)) == 0
          ? taProducao
          : taHomologacao;
  bool ok = false;
  // The component may have no DANFE attached, and an empty column leaves its print type unchanged.
  if (!texto("danfe").isEmpty() && Componente.DANFE) {
    const TdfeTipoImpressao t = StrToTpImp(ok, QString::number(codigo("danfe", 2) + 1));
    Componente.DANFE->DefineTipoDANFE(ok ? t : tiRetrato);
  }
  // An empty column keeps the form the component already has; a stored code whose conversion fails
  // gives normal emission.
  if (!texto("forma").isEmpty()) {
    const TdfeTipoEmissao t = StrToTpEmis(ok, QString::number(codigo("forma", ListaFormaEmissao().size()) + 1));
    cfg->Geral()->FormaEmissao = ok ? t : teNormal;
  }
  if (!texto("motivo").isEmpty()) {
    // Moment and reason are filled in together, and only when a reason is stored. The query above
    // formats the moment year first, unlike the one in LeEmissao, and this parsing must use the
    // same order.
    n->NFe.ide.dhCont = QDateTimeToDateTime(QDateTime::fromString(texto("datahora"), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    n->NFe.ide.xJust = texto("motivo");
  }
}

}  // namespace certificado
