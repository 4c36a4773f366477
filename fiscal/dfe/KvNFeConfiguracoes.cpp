/*
 * Writes the NF-e settings to an INI text, reads them back, and builds the folders where notes,
 * voidings and events are kept. Both setting groups follow one pattern: the base class handles its
 * own keys first, then the group adds its keys under the section named by SecaoIni, and stops
 * there if that name is empty. Reading passes the current value as default, so a missing key
 * leaves the setting as it was. A key name or number format changed in GravarIni must change in
 * LerIni too.
 */
#include "fiscal/dfe/KvNFeConfiguracoes.h"

#include <QDir>

#include "fiscal/dfe/KvDFe.h"
#include "platform/KvIniMemoria.h"

// Brings the identifier to at least six digits: "1" becomes "000001", and text that is no number
// becomes "000000". Six is a minimum width, so a longer number keeps all its digits.
void TGeralConfNFe::SetIdCSC(const QString& v) {
  // An equal value returns before the padding, so an identifier that was never set stays empty
  // when LerIni hands back the current value, instead of turning into "000000".
  if (v == idCSC_) return;
  bool ok = false;
  const qint64 n = v.trimmed().toLongLong(&ok);
  idCSC_ = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QChar(u'0'));
}

void TGeralConfNFe::GravarIni(TKvIniMemoria& ini) const {
  TGeralConf::GravarIni(ini);
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteString(s, QStringLiteral("IdCSC"), idCSC_);
  // The security code is a secret of the taxpayer: never written in the clear.
  ini.WriteString(s, QStringLiteral("CSC"), fConfiguracoes->ProtegeIni(csc_));
  // Enumerations are saved as their integer values, so reordering or inserting enumerators changes
  // the meaning of INI texts already written.
  ini.WriteInteger(s, QStringLiteral("ModeloDF"), modelo_);
  ini.WriteInteger(s, QStringLiteral("VersaoDF"), VersaoDF);
  ini.WriteBool(s, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  ini.WriteInteger(s, QStringLiteral("VersaoQRCode"), VersaoQRCode);
  ini.WriteBool(s, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  ini.WriteInteger(s, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938);
}

void TGeralConfNFe::LerIni(const TKvIniMemoria& ini) {
  TGeralConf::LerIni(ini);
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  SetIdCSC(ini.ReadString(s, QStringLiteral("IdCSC"), idCSC_));
  // The key is tested first because its default is an empty string, not the current code: without
  // the test, a missing key would push that empty text through DesprotegeIni and on to SetCSC.
  if (ini.ValueExists(s, QStringLiteral("CSC")))
    SetCSC(fConfiguracoes->DesprotegeIni(ini.ReadString(s, QStringLiteral("CSC"), QString())));
  SetModeloDF(static_cast<TdfeModeloDF>(ini.ReadInteger(s, QStringLiteral("ModeloDF"), modelo_)));
  VersaoDF = static_cast<TdfeVersaoDF>(ini.ReadInteger(s, QStringLiteral("VersaoDF"), VersaoDF));
  AtualizarXMLCancelado = ini.ReadBool(s, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  VersaoQRCode = static_cast<TdfeVersaoQrCode>(ini.ReadInteger(s, QStringLiteral("VersaoQRCode"), VersaoQRCode));
  CamposFatObrigatorios = ini.ReadBool(s, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      static_cast<TForcarGeracaoTag>(ini.ReadInteger(s, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938));
}

// A model other than 55, 65 or 0 leaves nome empty, and MontarPath gets that empty text in both
// places. Model 0 falls back to "NFe" when the configuration has no owner.
QString TArquivosConfNFe::MontarPathNFe(const QDateTime& data, const QString& cnpj, const QString& ie, int modelo) {
  QString nome;
  if (modelo == 55) nome = QStringLiteral("NFe");
  else if (modelo == 65) nome = QStringLiteral("NFCe");
  else if (modelo == 0)
    nome = fConfiguracoes->Owner() ? fConfiguracoes->Owner()->NomeModeloDFe() : QStringLiteral("NFe");
  return MontarPath(PathNFe, nome, cnpj, ie, data, nome);
}

// A null date is passed, so the folder is requested without any date to go by.
QString TArquivosConfNFe::MontarPathInu(const QString& cnpj, const QString& ie) {
  return MontarPath(PathInu, QStringLiteral("Inu"), cnpj, ie, QDateTime(), QString());
}

// With AdicionarLiteral on, events are split one level further, into a subfolder named after the
// event type.
QString TArquivosConfNFe::MontarPathEvento(TdfeTpEvento tipo, const QString& cnpj, const QString& ie,
                                           const QDateTime& data) {
  QString dir = MontarPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data, QString());
  if (AdicionarLiteral) {
    if (!dir.endsWith(u'/')) dir += u'/';
    dir += TpEventoToDescStr(tipo);
    // MontarPath was not told about the event type, so this last level is created here; mkpath
    // also accepts a folder that already exists.
    QDir().mkpath(dir);
  }
  return dir;
}

void TArquivosConfNFe::GravarIni(TKvIniMemoria& ini) const {
  TArquivosConf::GravarIni(ini);
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  ini.WriteBool(s, QStringLiteral("SalvarEvento"), SalvarEvento);
  ini.WriteBool(s, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  ini.WriteBool(s, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  ini.WriteBool(s, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  ini.WriteString(s, QStringLiteral("PathNFe"), PathNFe);
  ini.WriteString(s, QStringLiteral("PathInu"), PathInu);
  ini.WriteString(s, QStringLiteral("PathEvento"), PathEvento);
  ini.WriteString(s, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const TKvIniMemoria& ini) {
  TArquivosConf::LerIni(ini);
  const QString s = fConfiguracoes->SecaoIni;
  if (s.isEmpty()) return;
  SalvarEvento = ini.ReadBool(s, QStringLiteral("SalvarEvento"), SalvarEvento);
  SalvarApenasNFeProcessadas =
      ini.ReadBool(s, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(s, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  NormatizarMunicipios = ini.ReadBool(s, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  PathNFe = ini.ReadString(s, QStringLiteral("PathNFe"), PathNFe);
  PathInu = ini.ReadString(s, QStringLiteral("PathInu"), PathInu);
  PathEvento = ini.ReadString(s, QStringLiteral("PathEvento"), PathEvento);
  PathArquivoMunicipios = ini.ReadString(s, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// Without this section name the NF-e part of GravarIni and LerIni would return early and touch no
// key.
TConfiguracoesNFe::TConfiguracoesNFe(TKvDFe* owner) : TConfiguracoes(owner) { SecaoIni = QStringLiteral("NFe"); }

// Keeps the object the base class builds and changes just the resource name its services are
// looked up under.
std::unique_ptr<TWebServicesConf> TConfiguracoesNFe::CriarWebServicesConf() {
  auto ws = TConfiguracoes::CriarWebServicesConf();
  ws->NomeRecursoServicos = QStringLiteral("KvNFeServicos");
  return ws;
}
