/*
 * Holds the settings of a fiscal component in groups and moves them between memory, the INI
 * settings and the SSL facade. TConfiguracoes owns the groups, which reach the facade, the section
 * name and each other through their pointer back to it. Setters of values the facade also holds
 * pass them on at once, so Assign and LerIni call those setters instead of writing the fields.
 * CriarGrupos must run before Assign, GravarIni or LerIni, which use the groups without testing
 * them. With an empty SecaoIni only the shared "DFe" and "Proxy" sections are read and written.
 * The folder methods build the path of a document from the same settings and create it on disk.
 */
#include "fiscal/dfe/KvDFeConfiguracoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTime>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "fiscal/dfe/KvDFe.h"
#include "platform/KvIniMemoria.h"

namespace {
// Used by FormatoAlerta when the configured text is empty or has no known marker.
const char* const kFormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
// The only values SetUF accepts, compared with exact case.
const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// An empty path stays empty; adding the slash would turn "not set" into the root folder.
QString comBarra(QString p) {
  p = p.trimmed();
  if (!p.isEmpty() && !p.endsWith(u'/') && !p.endsWith(u'\\')) p += u'/';
  return p;
}
// Stores a changed value and hands it to the facade at once.
template <typename T, typename F>
void muda(T& campo, const T& valor, const TConfiguracoes* c, F paraFachada) {
  // An equal value ends here, before the facade is touched. For the certificate setters this also
  // means that setting the same source again doesn't unload the certificate.
  if (campo == valor) return;
  campo = valor;
  // A configuration without owner has no facade; the value is then only stored.
  if (TDFeSSL* s = c->SSL()) paraFachada(*s);
}
// Reduces a formatted number to its digits for use as a folder name: "12.345/6" gives "123456".
QString digitos(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.isDigit()) r.append(c);
  return r;
}

// Passwords are written into the settings file encrypted under the key file
// (never in a form that anyone reading the file can undo); values written by
// older versions, scrambled with the INI key and in Base64, are still read.
QString gravaSenhaIni(const QString& senha, const TConfiguracoes* c) { return c->ProtegeIni(senha); }
QString leSenhaIni(const QString& valor, const QByteArray& chaveAntiga, const TConfiguracoes* c) {
  // The prefix tells the two formats apart. Only values without it need chaveAntiga, and for them
  // the key must be the one they were written with.
  if (valor.startsWith(QLatin1String("KV1:"))) return c->DesprotegeIni(valor);
  return QString::fromUtf8(EmbaralhaTexto(QByteArray::fromBase64(valor.toLatin1()), chaveAntiga));
}
}  // namespace

// applicationDirPath needs a living application object; without one the current folder is used.
// The result ends with a slash, so callers append a name directly.
QString PastaDoPrograma() {
  return comBarra(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

// XOR with the key repeated over the text, so the same call scrambles and restores: "A" (0x41)
// with key "1" (0x31) gives "p" (0x70), and "p" gives "A" again. Text must have no zero bytes for
// this to hold. An empty key returns the text unchanged.
QByteArray EmbaralhaTexto(const QByteArray& texto, const QByteArray& chave) {
  if (texto.isEmpty() || chave.isEmpty()) return texto;
  QByteArray r = texto;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const char k = chave[i % chave.size()];
    // A byte equal to its key byte would become zero, so it is left as it is; the second pass
    // meets the same equality and leaves it again.
    if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
  }
  return r;
}

// ---- general ----------------------------------------------------------------

TGeralConf::TGeralConf(TConfiguracoes* owner) : fConfiguracoes(owner) {}

// Sets the three libraries of a known combination at once. ajustando_ keeps the single setters
// from deriving sslLib_ from a half-changed set; the value asked for is stored at the end.
// libCustom changes none of the three.
void TGeralConf::SetSSLLib(TSSLLib v) {
  ajustando_ = true;
  try {
    switch (v) {
      case libNone:
        SetSSLCryptLib(cryNone);
        SetSSLHttpLib(httpNone);
        SetSSLXmlSignLib(xsNone);
        break;
      case libOpenSSL:
        SetSSLCryptLib(cryOpenSSL);
        SetSSLHttpLib(httpOpenSSL);
        SetSSLXmlSignLib(xsLibXml2);
        break;
      case libCapicom:
        SetSSLCryptLib(cryCapicom);
        SetSSLHttpLib(httpWinINet);
        SetSSLXmlSignLib(xsMsXmlCapicom);
        break;
      case libCapicomDelphiSoap:
        SetSSLCryptLib(cryCapicom);
        SetSSLHttpLib(httpIndy);
        SetSSLXmlSignLib(xsMsXmlCapicom);
        break;
      case libWinCrypt:
        SetSSLCryptLib(cryWinCrypt);
        SetSSLHttpLib(httpWinHttp);
        SetSSLXmlSignLib(xsLibXml2);
        break;
      case libCustom:
        break;
    }
  } catch (...) {
    // The flag must be cleared on failure too, or the single setters would stop updating sslLib_
    // from then on.
    ajustando_ = false;
    throw;
  }
  ajustando_ = false;
  sslLib_ = v;
}

// The three single setters work alike: facade, own field, then AjustarSSLLib, which reads the
// fields and so has to come last. They don't compare with the old value, so the facade is written
// on every call.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib v) {
  if (TDFeSSL* s = fConfiguracoes->SSL()) s->SSLCryptLib = v;
  cryptLib_ = v;
  AjustarSSLLib();
}
void TGeralConf::SetSSLHttpLib(TSSLHttpLib v) {
  if (TDFeSSL* s = fConfiguracoes->SSL()) s->SSLHttpLib = v;
  httpLib_ = v;
  AjustarSSLLib();
}
void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v) {
  if (TDFeSSL* s = fConfiguracoes->SSL()) s->SSLXmlSignLib = v;
  xmlSignLib_ = v;
  AjustarSSLLib();
}

// Works back from the three libraries to the combination name. The table repeats the pairs of
// SetSSLLib, so a combination added or changed there must be changed here as well.
void TGeralConf::AjustarSSLLib() {
  if (ajustando_) return;
  struct Linha {
    TSSLLib lib;
    TSSLCryptLib c;
    TSSLHttpLib h;
    TSSLXmlSignLib x;
  } static const tabela[] = {{libNone, cryNone, httpNone, xsNone},
                             {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
                             {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
                             {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
                             {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2}};
  // Anything outside the table is custom: starting from libOpenSSL and changing only the HTTP
  // library to httpWinHttp matches no row.
  sslLib_ = libCustom;
  for (const Linha& l : tabela)
    if (l.c == cryptLib_ && l.h == httpLib_ && l.x == xmlSignLib_) {
      sslLib_ = l.lib;
      break;
    }
}

// A format without any of the markers would give the same text for every alert, so it is replaced
// by the default: "Erro" is replaced, "Erro: %MSG%" is kept.
QString TGeralConf::FormatoAlerta() const {
  static const char* const marcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
  bool tem = false;
  for (const char* m : marcas) tem = tem || formatoAlerta_.contains(QLatin1String(m));
  return formatoAlerta_.isEmpty() || !tem ? QString::fromLatin1(kFormatoAlerta) : formatoAlerta_;
}

// sslLib_ is not copied but follows from the three setters. formatoAlerta_ is copied raw, so an
// unset format stays unset in the target.
void TGeralConf::Assign(const TGeralConf& o) {
  SetSSLCryptLib(o.SSLCryptLib());
  SetSSLHttpLib(o.SSLHttpLib());
  SetSSLXmlSignLib(o.SSLXmlSignLib());
  FormaEmissao = o.FormaEmissao;
  Salvar = o.Salvar;
  ExibirErroSchema = o.ExibirErroSchema;
  formatoAlerta_ = o.formatoAlerta_;
  RetirarAcentos = o.RetirarAcentos;
  RetirarEspacos = o.RetirarEspacos;
  IdentarXML = o.IdentarXML;
  ValidarDigest = o.ValidarDigest;
}

// Enumerations are stored as their numbers, so renumbering them changes the meaning of files
// already saved. The combined library is not written; reading the three parts derives it again.
void TGeralConf::GravarIni(TKvIniMemoria& ini) const {
  ini.WriteInteger(QStringLiteral("DFe"), QStringLiteral("SSLCryptLib"), cryptLib_);
  ini.WriteInteger(QStringLiteral("DFe"), QStringLiteral("SSLHttpLib"), httpLib_);
  ini.WriteInteger(QStringLiteral("DFe"), QStringLiteral("SSLXmlSignLib"), xmlSignLib_);
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteInteger(s, QStringLiteral("FormaEmissao"), FormaEmissao);
  ini.WriteBool(s, QStringLiteral("SalvarGer"), Salvar);
  ini.WriteBool(s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
  ini.WriteString(s, QStringLiteral("FormatoAlerta"), FormatoAlerta());
  ini.WriteBool(s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
  ini.WriteBool(s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
  ini.WriteBool(s, QStringLiteral("IdentarXML"), IdentarXML);
  ini.WriteBool(s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// The current value is handed in as the default for each key, so a file with only some of the keys
// changes only those.
void TGeralConf::LerIni(const TKvIniMemoria& ini) {
  SetSSLCryptLib(
      static_cast<TSSLCryptLib>(ini.ReadInteger(QStringLiteral("DFe"), QStringLiteral("SSLCryptLib"), cryptLib_)));
  SetSSLHttpLib(
      static_cast<TSSLHttpLib>(ini.ReadInteger(QStringLiteral("DFe"), QStringLiteral("SSLHttpLib"), httpLib_)));
  SetSSLXmlSignLib(static_cast<TSSLXmlSignLib>(
      ini.ReadInteger(QStringLiteral("DFe"), QStringLiteral("SSLXmlSignLib"), xmlSignLib_)));
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  FormaEmissao = static_cast<TdfeTipoEmissao>(ini.ReadInteger(s, QStringLiteral("FormaEmissao"), FormaEmissao));
  Salvar = ini.ReadBool(s, QStringLiteral("SalvarGer"), Salvar);
  ExibirErroSchema = ini.ReadBool(s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
  formatoAlerta_ = ini.ReadString(s, QStringLiteral("FormatoAlerta"), FormatoAlerta());
  RetirarAcentos = ini.ReadBool(s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
  RetirarEspacos = ini.ReadBool(s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
  IdentarXML = ini.ReadBool(s, QStringLiteral("IdentarXML"), IdentarXML);
  ValidarDigest = ini.ReadBool(s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// ---- web services -------------------------------------------------------------

TWebServicesConf::TWebServicesConf(TConfiguracoes* owner) : fConfiguracoes(owner) {}

// An unknown code, such as "sp" in lower case or an empty text, is ignored and the former state
// stays. uf_ and ufCodigo_ change only here together, so they always name the same state.
void TWebServicesConf::SetUF(const QString& v) {
  for (const char* uf : kUFs)
    if (v == QLatin1String(uf)) {
      uf_ = v;
      ufCodigo_ = UFparaCodigo(v);
      return;
    }
}

// This and the setters down to SetArquivoCA go through muda: the field and its counterpart in the
// facade change together, and only when the value is new.
void TWebServicesConf::SetProxyHost(const QString& v) {
  muda(proxyHost_, v, fConfiguracoes, [&](TDFeSSL& f) { f.ProxyHost = v; });
}
void TWebServicesConf::SetProxyPort(const QString& v) {
  muda(proxyPort_, v, fConfiguracoes, [&](TDFeSSL& f) { f.ProxyPort = v; });
}
void TWebServicesConf::SetProxyUser(const QString& v) {
  muda(proxyUser_, v, fConfiguracoes, [&](TDFeSSL& f) { f.ProxyUser = v; });
}
void TWebServicesConf::SetProxyPass(const QString& v) {
  muda(proxyPass_, v, fConfiguracoes, [&](TDFeSSL& f) { f.ProxyPass = v; });
}
void TWebServicesConf::SetSSLType(TSSLType v) {
  muda(sslType_, v, fConfiguracoes, [&](TDFeSSL& f) { f.SSLType = v; });
}
void TWebServicesConf::SetTimeOut(int v) {
  muda(timeOut_, v, fConfiguracoes, [&](TDFeSSL& f) { f.TimeOut = v; });
}
void TWebServicesConf::SetTimeOutPorThread(bool v) {
  muda(porThread_, v, fConfiguracoes, [&](TDFeSSL& f) { f.TimeOutPorThread = v; });
}
void TWebServicesConf::SetArquivoCA(const QString& v) {
  muda(arquivoCA_, v, fConfiguracoes, [&](TDFeSSL& f) { f.ArquivoCA = v; });
}

// A blank name, a missing file and one that can't be opened all give empty text, which makes
// CarregarServicos fall back to the built-in resource.
QString TWebServicesConf::LerArquivoServicos() {
  const QString arq = fConfiguracoes->Arquivos()->IniServicos();
  if (arq.trimmed().isEmpty() || !QFile::exists(arq)) return {};
  QFile f(arq);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QString TWebServicesConf::LerRecursoServicos() { return RecursoServicos(NomeRecursoServicos); }

// A services file on disk takes precedence over the resource with the same name held in the
// program.
void TWebServicesConf::CarregarServicos() {
  QString t = LerArquivoServicos();
  if (t.isEmpty()) t = LerRecursoServicos();
  QStringList linhas = t.split(u'\n');
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  // Splitting an empty text still gives one empty line, so params_ is not empty after this call
  // and TKvDFe::CarregarTabelaServicos takes it as loaded.
  params_ = linhas;
}

// Copies the loaded service lines too, so the target doesn't load them itself. A component that
// has already parsed its table keeps it until CarregarTabelaServicos(false).
void TWebServicesConf::Assign(const TWebServicesConf& o) {
  SetUF(o.UF());
  Ambiente = o.Ambiente;
  Visualizar = o.Visualizar;
  SetProxyHost(o.ProxyHost());
  SetProxyPort(o.ProxyPort());
  SetProxyUser(o.ProxyUser());
  SetProxyPass(o.ProxyPass());
  AguardarConsultaRet = o.AguardarConsultaRet;
  SetTentativas(o.Tentativas());
  SetIntervaloTentativas(o.IntervaloTentativas());
  AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
  Salvar = o.Salvar;
  SetTimeOut(o.TimeOut());
  SetTimeOutPorThread(o.TimeOutPorThread());
  SetSSLType(o.SSLType());
  SetArquivoCA(o.ArquivoCA());
  QuebradeLinha = o.QuebradeLinha;
  NomeRecursoServicos = o.NomeRecursoServicos;
  params_ = o.params_;
  TimeZoneConf.Assign(o.TimeZoneConf);
}

void TWebServicesConf::GravarIni(TKvIniMemoria& ini) const {
  ini.WriteString(QStringLiteral("DFe"), QStringLiteral("UF"), uf_);
  ini.WriteInteger(QStringLiteral("DFe"), QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao());
  ini.WriteString(QStringLiteral("DFe"), QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr());
  ini.WriteString(QStringLiteral("DFe"), QStringLiteral("ArquivoCA"), arquivoCA_);
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Servidor"), proxyHost_);
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Porta"), proxyPort_);
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Usuario"), proxyUser_);
  // Written through ProtegeIni, so saving depends on the key file; an empty password is stored as
  // empty text.
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Senha"), gravaSenhaIni(proxyPass_, fConfiguracoes));
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteInteger(s, QStringLiteral("Ambiente"), Ambiente);
  ini.WriteBool(s, QStringLiteral("SalvarWS"), Salvar);
  ini.WriteInteger(s, QStringLiteral("Timeout"), timeOut_);
  ini.WriteBool(s, QStringLiteral("TimeoutPorThread"), porThread_);
  ini.WriteBool(s, QStringLiteral("Visualizar"), Visualizar);
  ini.WriteBool(s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
  ini.WriteInteger(s, QStringLiteral("AguardarConsultaRet"), static_cast<int>(AguardarConsultaRet));
  ini.WriteInteger(s, QStringLiteral("IntervaloTentativas"), static_cast<int>(intervalo_));
  ini.WriteInteger(s, QStringLiteral("Tentativas"), tentativas_);
  ini.WriteInteger(s, QStringLiteral("SSLType"), sslType_);
  ini.WriteString(s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

void TWebServicesConf::LerIni(const TKvIniMemoria& ini) {
  SetUF(ini.ReadString(QStringLiteral("DFe"), QStringLiteral("UF"), uf_));
  TimeZoneConf.SetModoDeteccao(static_cast<TTimeZoneModoDeteccao>(
      ini.ReadInteger(QStringLiteral("DFe"), QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao())));
  TimeZoneConf.SetTimeZoneStr(
      ini.ReadString(QStringLiteral("DFe"), QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr()));
  SetArquivoCA(ini.ReadString(QStringLiteral("DFe"), QStringLiteral("ArquivoCA"), arquivoCA_));
  // The host must be read before the password: without ChaveCriptIni it serves as the key for
  // passwords in the old format.
  SetProxyHost(ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Servidor"), proxyHost_));
  SetProxyPort(ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Porta"), proxyPort_));
  SetProxyUser(ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Usuario"), proxyUser_));
  const QString chave = fConfiguracoes->ChaveCriptIni.trimmed().isEmpty() ? proxyHost_ : fConfiguracoes->ChaveCriptIni;
  const QString senha = ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Senha"), QString());
  // A missing or blank password leaves the current one in place instead of clearing it.
  if (!senha.isEmpty()) SetProxyPass(leSenhaIni(senha, chave.toUtf8(), fConfiguracoes));
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  Ambiente = static_cast<TdfeTipoAmbiente>(ini.ReadInteger(s, QStringLiteral("Ambiente"), Ambiente));
  Salvar = ini.ReadBool(s, QStringLiteral("SalvarWS"), Salvar);
  SetTimeOut(ini.ReadInteger(s, QStringLiteral("Timeout"), timeOut_));
  SetTimeOutPorThread(ini.ReadBool(s, QStringLiteral("TimeoutPorThread"), porThread_));
  Visualizar = ini.ReadBool(s, QStringLiteral("Visualizar"), Visualizar);
  AjustaAguardaConsultaRet = ini.ReadBool(s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
  AguardarConsultaRet = static_cast<unsigned>(
      ini.ReadInteger(s, QStringLiteral("AguardarConsultaRet"), static_cast<int>(AguardarConsultaRet)));
  SetIntervaloTentativas(
      static_cast<unsigned>(ini.ReadInteger(s, QStringLiteral("IntervaloTentativas"), static_cast<int>(intervalo_))));
  SetTentativas(ini.ReadInteger(s, QStringLiteral("Tentativas"), tentativas_));
  SetSSLType(static_cast<TSSLType>(ini.ReadInteger(s, QStringLiteral("SSLType"), sslType_)));
  QuebradeLinha = ini.ReadString(s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// ---- certificate ----------------------------------------------------------------

TCertificadosConf::TCertificadosConf(TConfiguracoes* owner) : fConfiguracoes(owner) {}

// Used by the three certificate sources alike: the new value is stored in the facade first, then
// the loaded certificate is dropped so that the one from the former source is not used further.
void TCertificadosConf::SetURLPFX(const QString& v) {
  muda(urlPfx_, v, fConfiguracoes, [&](TDFeSSL& f) {
    f.URLPFX = v;
    f.DescarregarCertificado();
  });
}
void TCertificadosConf::SetArquivoPFX(const QString& v) {
  muda(arquivoPfx_, v, fConfiguracoes, [&](TDFeSSL& f) {
    f.ArquivoPFX = v;
    f.DescarregarCertificado();
  });
}
void TCertificadosConf::SetDadosPFX(const QByteArray& v) {
  muda(dadosPfx_, v, fConfiguracoes, [&](TDFeSSL& f) {
    f.DadosPFX = v;
    f.DescarregarCertificado();
  });
}
// Serial numbers are brought to one form, without spaces and in capitals: "12 ab 3f" is kept as
// "12AB3F". muda would hand the raw text to the facade, so the steps are written out here.
void TCertificadosConf::SetNumeroSerie(const QString& v) {
  if (v == numeroSerie_) return;
  QString n = v;
  n.remove(u' ');
  numeroSerie_ = n.toUpper().trimmed();
  if (TDFeSSL* s = fConfiguracoes->SSL()) {
    s->NumeroSerie = numeroSerie_;
    s->DescarregarCertificado();
  }
}

// The plain password is rebuilt at each call; before the first SetSenha both text and key are
// empty and so is the result.
QString TCertificadosConf::Senha() const { return QString::fromUtf8(EmbaralhaTexto(senhaEmbaralhada_, chaveSenha_)); }

void TCertificadosConf::SetSenha(const QString& v) {
  const QByteArray plano = v.toUtf8();
  // Compares by scrambling the new password with the present key. The key is empty until the first
  // call, so that call always goes on and reaches the facade, even with an empty password.
  if (!chaveSenha_.isEmpty() && EmbaralhaTexto(plano, chaveSenha_) == senhaEmbaralhada_) return;
  // The password is kept scrambled in memory with a key of the moment.
  chaveSenha_ = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
  // Text and key belong together: the key has just been replaced, so the text must be scrambled
  // anew or Senha() would return something else.
  senhaEmbaralhada_ = EmbaralhaTexto(plano, chaveSenha_);
  if (TDFeSSL* s = fConfiguracoes->SSL()) s->setSenha(v);
}

// Goes through the setters, so the facade of the target receives the new source and password, not
// only the fields.
void TCertificadosConf::Assign(const TCertificadosConf& o) {
  SetURLPFX(o.URLPFX());
  SetArquivoPFX(o.ArquivoPFX());
  SetDadosPFX(o.DadosPFX());
  SetNumeroSerie(o.NumeroSerie());
  SetSenha(o.Senha());
  VerificarValidade = o.VerificarValidade;
}

// The certificate belongs to the shared "DFe" section and is saved even when SecaoIni is empty.
void TCertificadosConf::GravarIni(TKvIniMemoria& ini) const {
  const QString d = QStringLiteral("DFe");
  ini.WriteString(d, QStringLiteral("URLPFX"), urlPfx_);
  ini.WriteString(d, QStringLiteral("ArquivoPFX"), arquivoPfx_);
  // The certificate data are binary, so they are stored as Base64 to fit on one INI line.
  ini.WriteString(d, QStringLiteral("DadosPFX"), QString::fromLatin1(dadosPfx_.toBase64()));
  ini.WriteString(d, QStringLiteral("Senha"), gravaSenhaIni(Senha(), fConfiguracoes));
  ini.WriteString(d, QStringLiteral("NumeroSerie"), numeroSerie_);
  ini.WriteBool(d, QStringLiteral("VerificarValidade"), VerificarValidade);
}

void TCertificadosConf::LerIni(const TKvIniMemoria& ini) {
  const QString d = QStringLiteral("DFe");
  SetURLPFX(ini.ReadString(d, QStringLiteral("URLPFX"), urlPfx_));
  SetArquivoPFX(ini.ReadString(d, QStringLiteral("ArquivoPFX"), arquivoPfx_));
  // The default is the present data in Base64; for a missing key it decodes to the same bytes, and
  // SetDadosPFX sees no change.
  SetDadosPFX(QByteArray::fromBase64(
      ini.ReadString(d, QStringLiteral("DadosPFX"), QString::fromLatin1(dadosPfx_.toBase64())).toLatin1()));
  const QString senha = ini.ReadString(d, QStringLiteral("Senha"), QString());
  // The old format uses ChaveCriptIni alone here, with no other value to fall back on as the proxy
  // password has.
  if (!senha.isEmpty()) SetSenha(leSenhaIni(senha, fConfiguracoes->ChaveCriptIni.toUtf8(), fConfiguracoes));
  SetNumeroSerie(ini.ReadString(d, QStringLiteral("NumeroSerie"), numeroSerie_));
  VerificarValidade = ini.ReadBool(d, QStringLiteral("VerificarValidade"), VerificarValidade);
}

// ---- files and folders -----------------------------------------------------------

TArquivosConf::TArquivosConf(TConfiguracoes* owner) : fConfiguracoes(owner) {}

// The default is worked out at the first reading and then stored, even though the method is const.
// Without an owner an empty path stays empty.
QString TArquivosConf::PathSalvar() const {
  if (pathSalvar_.isEmpty() && fConfiguracoes->Owner()) pathSalvar_ = PastaDoPrograma() + QStringLiteral("Docs");
  return comBarra(pathSalvar_);
}
// The closing slash is part of the result; TKvDFe::AcharArquivoSchema appends the file name to it
// directly.
QString TArquivosConf::PathSchemas() const {
  if (pathSchemas_.isEmpty() && fConfiguracoes->Owner()) pathSchemas_ = PastaDoPrograma() + QStringLiteral("Schemas");
  return comBarra(pathSchemas_);
}
// The default name comes from NomeRecursoServicos at the first call. Once stored it no longer
// follows that name, so the name has to be set earlier.
QString TArquivosConf::IniServicos() const {
  if (iniServicos_.isEmpty() && fConfiguracoes->Owner())
    iniServicos_ = PastaDoPrograma() + fConfiguracoes->WebServices()->NomeRecursoServicos + QStringLiteral(".ini");
  return iniServicos_;
}

// The two setters keep one rule: separation by day requires separation by month. Turning the month
// off turns the day off, and turning the day on turns the month on.
void TArquivosConf::SetSepararPorMes(bool v) {
  porMes_ = v;
  if (!v) porDia_ = false;
}
void TArquivosConf::SetSepararPorDia(bool v) {
  porDia_ = v;
  if (v) porMes_ = true;
}

QString OrdenacaoPathDescricao(TTagOrdenacaoPath t) {
  switch (t) {
    case opNenhum:
      return QStringLiteral("(nenhum)");
    case opCNPJ:
      return QStringLiteral("CNPJ");
    case opModelo:
      return QStringLiteral("Modelo");
    case opData:
      return QStringLiteral("Data");
    case opLiteral:
      return QStringLiteral("Literal");
    default:
      return {};
  }
}

// Starts at base, or at PathSalvar when base is empty, and adds one folder for each part in
// OrdenacaoPath that has a value. The folder is created before its path is returned, without a
// closing slash once a part was added.
QString TArquivosConf::MontarPath(const QString& base, const QString& literal, const QString& cnpj, const QString& ie,
                                  const QDateTime& data, const QString& modeloDescr) {
  QString dir = base.isEmpty() ? PathSalvar() : base;
  // The order is filled from the flags only while the list is empty, and is then kept. An order
  // given by the caller is therefore respected, and switching SepararPorCNPJ, SepararPorIE or
  // SepararPorModelo later doesn't change a list already filled.
  if (OrdenacaoPath.empty()) {
    if (SepararPorCNPJ) OrdenacaoPath.push_back(opCNPJ);
    if (SepararPorIE) OrdenacaoPath.push_back(opIE);
    if (SepararPorModelo) OrdenacaoPath.push_back(opModelo);
    if (SepararPorAno || porMes_ || porDia_) OrdenacaoPath.push_back(opData);
    if (AdicionarLiteral) OrdenacaoPath.push_back(opLiteral);
  }
  // Puts exactly one separator before each part, whether or not the path so far already ends with
  // one.
  auto junta = [&dir](const QString& parte) {
    dir = dir.trimmed();
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\')) dir += u'/';
    dir += parte;
  };
  TKvDFe* dono = fConfiguracoes->Owner();
  for (TTagOrdenacaoPath item : OrdenacaoPath) {
    switch (item) {
      case opCNPJ: {
        QString d = digitos(cnpj);
        // Without a CNPJ from the caller, the one of the certificate is used; if that is empty
        // too, the level is left out.
        if (d.isEmpty() && dono) d = digitos(dono->SSL()->CertCNPJ());
        if (!d.isEmpty()) junta(d);
        break;
      }
      case opModelo:
        // The caller's description comes first; only when it is empty is the owner asked for its
        // model name.
        junta(!modeloDescr.isEmpty() || !dono ? modeloDescr : dono->NomeModeloDFe());
        break;
      case opData: {
        // A missing or invalid date means now.
        const QDateTime d = data.isValid() ? data : QDateTime::currentDateTime();
        if (SepararPorAno) junta(d.toString(QStringLiteral("yyyy")));
        if (porMes_) {
          // The month folder carries the year when there is no year folder: May 2030 gives
          // "2030/05" with both levels and "203005" with the month alone. Otherwise the same month
          // of different years would share a folder.
          junta(SepararPorAno ? d.toString(QStringLiteral("MM")) : d.toString(QStringLiteral("yyyyMM")));
          if (porDia_) junta(d.toString(QStringLiteral("dd")));
        }
        break;
      }
      case opLiteral:
        // A path that already ends with the literal doesn't get it a second time.
        if (!literal.isEmpty() && !dir.endsWith(literal)) junta(literal);
        break;
      case opIE: {
        const QString d = digitos(ie);
        if (!d.isEmpty()) junta(d);
        break;
      }
      case opNenhum:
        break;
    }
  }
  // mkpath creates missing parents as well and accepts a folder that already exists.
  QDir().mkpath(dir);
  return dir;
}

// An unset download folder takes the value of PathSalvar and keeps it from then on.
QString TArquivosConf::baseDownload(const QString& nome) {
  if (DownloadDFe.PathDownload.isEmpty()) DownloadDFe.PathDownload = PathSalvar();
  QString base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !nome.isEmpty()) {
    QString limpo;
    // Only letters and digits of the name go into the folder, so separators and other signs can't
    // split or spoil the path: "Casa 2/B" becomes "Casa2B".
    for (QChar c : nome)
      if (c.isLetterOrNumber()) limpo.append(c);
    base = comBarra(base) + limpo;
  }
  return base;
}

QString TArquivosConf::MontarPathDownload(const QString& nome, const QString& cnpj, const QString& ie,
                                          const QDateTime& data) {
  return MontarPath(baseDownload(nome), QStringLiteral("Down"), cnpj, ie, data, QString());
}

QString TArquivosConf::MontarPathDownloadEvento(TdfeTpEvento tipo, const QString& nome, const QString& cnpj,
                                                const QString& ie, const QDateTime& data) {
  // The event folder lies one level below "Evento", which MontarPath has already created; the type
  // level is added afterwards and needs its own mkpath.
  QString dir = MontarPath(baseDownload(nome), QStringLiteral("Evento"), cnpj, ie, data, QString());
  if (AdicionarLiteral) {
    dir = comBarra(dir) + TpEventoToDescStr(tipo);
    QDir().mkpath(dir);
  }
  return dir;
}

// Copies the path fields themselves, not their accessors, so a path not yet set in the source
// stays unset here and takes its default when first read.
void TArquivosConf::Assign(const TArquivosConf& o) {
  pathSalvar_ = o.pathSalvar_;
  pathSchemas_ = o.pathSchemas_;
  iniServicos_ = o.iniServicos_;
  Salvar = o.Salvar;
  AdicionarLiteral = o.AdicionarLiteral;
  SepararPorCNPJ = o.SepararPorCNPJ;
  SepararPorIE = o.SepararPorIE;
  SepararPorModelo = o.SepararPorModelo;
  SepararPorAno = o.SepararPorAno;
  SetSepararPorMes(o.SepararPorMes());
  SetSepararPorDia(o.SepararPorDia());
  DownloadDFe = o.DownloadDFe;
  OrdenacaoPath = o.OrdenacaoPath;
}

// All keys of this group depend on SecaoIni. The three paths are written through their accessors,
// so defaults end up in the file as full paths. OrdenacaoPath is not stored.
void TArquivosConf::GravarIni(TKvIniMemoria& ini) const {
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteString(s, QStringLiteral("PathSalvar"), PathSalvar());
  ini.WriteString(s, QStringLiteral("PathSchemas"), PathSchemas());
  ini.WriteString(s, QStringLiteral("IniServicos"), IniServicos());
  ini.WriteBool(s, QStringLiteral("SalvarArq"), Salvar);
  ini.WriteBool(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
  ini.WriteBool(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
  ini.WriteBool(s, QStringLiteral("SepararPorIE"), SepararPorIE);
  ini.WriteBool(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
  ini.WriteBool(s, QStringLiteral("SepararPorAno"), SepararPorAno);
  ini.WriteBool(s, QStringLiteral("SepararPorMes"), porMes_);
  ini.WriteBool(s, QStringLiteral("SepararPorDia"), porDia_);
  ini.WriteString(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
  ini.WriteBool(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const TKvIniMemoria& ini) {
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  pathSalvar_ = ini.ReadString(s, QStringLiteral("PathSalvar"), PathSalvar());
  pathSchemas_ = ini.ReadString(s, QStringLiteral("PathSchemas"), PathSchemas());
  iniServicos_ = ini.ReadString(s, QStringLiteral("IniServicos"), IniServicos());
  Salvar = ini.ReadBool(s, QStringLiteral("SalvarArq"), Salvar);
  AdicionarLiteral = ini.ReadBool(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
  SepararPorCNPJ = ini.ReadBool(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
  SepararPorIE = ini.ReadBool(s, QStringLiteral("SepararPorIE"), SepararPorIE);
  SepararPorModelo = ini.ReadBool(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
  SepararPorAno = ini.ReadBool(s, QStringLiteral("SepararPorAno"), SepararPorAno);
  // The month must be read before the day. A file with month 0 and day 1 ends with both on; in the
  // reverse order the month would switch the day off again.
  SetSepararPorMes(ini.ReadBool(s, QStringLiteral("SepararPorMes"), porMes_));
  SetSepararPorDia(ini.ReadBool(s, QStringLiteral("SepararPorDia"), porDia_));
  DownloadDFe.PathDownload = ini.ReadString(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
  DownloadDFe.SepararPorNome = ini.ReadBool(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

// ---- technical responsible ---------------------------------------------------------

void TRespTecConf::Assign(const TRespTecConf& o) {
  IdCSRT = o.IdCSRT;
  CSRT = o.CSRT;
}
// Both values depend on SecaoIni; with an empty section nothing is written, and LerIni likewise
// leaves the present values.
void TRespTecConf::GravarIni(TKvIniMemoria& ini) const {
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteInteger(s, QStringLiteral("IdCSRT"), IdCSRT);
  ini.WriteString(s, QStringLiteral("CSRT"), CSRT);
}
void TRespTecConf::LerIni(const TKvIniMemoria& ini) {
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  IdCSRT = ini.ReadInteger(s, QStringLiteral("IdCSRT"), IdCSRT);
  CSRT = ini.ReadString(s, QStringLiteral("CSRT"), CSRT);
}

// ---- the configuration ---------------------------------------------------------------

TConfiguracoes::TConfiguracoes(TKvDFe* owner) : owner_(owner) {}
TConfiguracoes::~TConfiguracoes() = default;

// The same key file serves for writing and reading, so ArquivoChaveIni has to be set before LerIni
// and match the one used when the file was saved.
QString TConfiguracoes::ArquivoChaveSenhas() const {
  return ArquivoChaveIni.isEmpty() ? ArquivoChaveCredenciais() : ArquivoChaveIni;
}

// Empty text is not encrypted, so LerIni still recognises it as no password.
QString TConfiguracoes::ProtegeIni(const QString& valor) const {
  return valor.isEmpty() ? QString() : ProtegeTexto(valor, ArquivoChaveSenhas());
}

// Text without the prefix comes back unchanged; leSenhaIni sends only prefixed values here and
// handles the old format itself.
QString TConfiguracoes::DesprotegeIni(const QString& valor) const {
  return valor.startsWith(QLatin1String("KV1:")) ? DesprotegeTexto(valor, ArquivoChaveSenhas()) : valor;
}

// Runs as a step of its own after construction, when the object the groups point back to is
// complete. TKvDFe::Configuracoes calls it before handing the configuration out.
void TConfiguracoes::CriarGrupos() {
  geral_ = CriarGeralConf();
  webServices_ = CriarWebServicesConf();
  certificados_ = CriarCertificadosConf();
  arquivos_ = CriarArquivosConf();
  respTec_ = CriarRespTecConf();
}

// Null without an owner; the group setters test for this and then only store their value.
TDFeSSL* TConfiguracoes::SSL() const { return owner_ ? owner_->SSL() : nullptr; }

// Each of these factories passes this configuration as the owner of the new group, which is how
// the group finds SecaoIni, the key file and the facade.
std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeralConf() { return std::make_unique<TGeralConf>(this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServicesConf() {
  return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificadosConf() {
  return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivosConf() { return std::make_unique<TArquivosConf>(this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CriarRespTecConf() { return std::make_unique<TRespTecConf>(this); }

// Both sides must already have their groups. The owner is not copied, so the values reach the
// facade of the target, not that of the source.
void TConfiguracoes::Assign(const TConfiguracoes& o) {
  geral_->Assign(*o.geral_);
  webServices_->Assign(*o.webServices_);
  certificados_->Assign(*o.certificados_);
  arquivos_->Assign(*o.arquivos_);
  respTec_->Assign(*o.respTec_);
}

void TConfiguracoes::GravarIni(TKvIniMemoria& ini) const {
  geral_->GravarIni(ini);
  webServices_->GravarIni(ini);
  certificados_->GravarIni(ini);
  arquivos_->GravarIni(ini);
  respTec_->GravarIni(ini);
}

// Reading updates the facade along the way through the setters, so a component already in use
// works with the new values without being created again.
void TConfiguracoes::LerIni(const TKvIniMemoria& ini) {
  geral_->LerIni(ini);
  webServices_->LerIni(ini);
  certificados_->LerIni(ini);
  arquivos_->LerIni(ini);
  respTec_->LerIni(ini);
}
