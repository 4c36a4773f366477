/*
 * Moves the SAT settings between one INI file, a ConfiguracaoSat and the TKvSAT object that drives
 * the device. One table of keys serves both loading and saving. Loading layers its sources: the
 * struct's defaults, then the issuer's data from the company's row in empresa, then the file.
 * Saving checks and normalises a copy before the file is replaced. The layout version stays text
 * in the struct and becomes a number through one shared reader, both on saving and on applying.
 * Secrets and the company row go through the connection kvrede::rede() returns.
 */
#include "fiscal/sat/SatConfiguracao.h"

#include <QFileInfo>
#include <variant>
#include <vector>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/sat/KvSAT.h"
#include "platform/KvArquivos.h"

namespace {

using sqltexto::q;

const QString kSecaoSat = QStringLiteral("SAT");
const QString kSecaoPos = QStringLiteral("PosPrinter");
const QString kSecaoRede = QStringLiteral("Rede");

// A secret of the file: protected when written, clear text of older files read.
QString leSegredoSat(const TKvIniMemoria& ini, const QString& secao, const QString& chave, const QString& padrao) {
  // Read with an empty default, so a missing key and an empty one both end in padrao. A value
  // LeSegredo can't read gives padrao too, never the raw text of the file.
  const QString v = ini.ReadString(secao, chave, QString());
  if (v.isEmpty()) return padrao;
  bool ok = false;
  const QString claro = LeSegredo(kvrede::rede(), v, &ok);
  return ok ? claro : padrao;
}
void gravaSegredoSat(TKvIniMemoria& ini, const QString& secao, const QString& chave, const QString& valor) {
  // An empty secret is written as an empty value, not as a protected empty text, so that
  // leSegredoSat sees it as absent and returns its default.
  ini.WriteString(secao, chave, valor.isEmpty() ? QString() : ProtegeSegredo(kvrede::rede(), valor));
}

// One key of the file: its section (empty: the company's own), its name, the value
// of the configuration it holds, whether it is a secret and whether it is only
// written (the issuer's, read from the company row). In the order the keys are
// written.
struct ChaveArquivoSat {
  // An empty secao is replaced by the company's name in both loops: for a company "LOJA 1",
  // Ambiente goes to [LOJA 1], while Modelo goes to [SAT], which all companies share.
  QString secao, chave;
  // The type of the member pointer picks the INI call: text, integer or boolean. A field of
  // another type needs a new alternative here and a new branch in both the load and the save loop.
  std::variant<QString ConfiguracaoSat::*, int ConfiguracaoSat::*, bool ConfiguracaoSat::*> campo;
  bool segredo = false;
  bool soGrava = false;
};

// Built on the first call and shared from then on. A new setting needs just one row here to be
// both loaded and saved; renaming a key makes values already stored under the old name fall back
// to their defaults.
const std::vector<ChaveArquivoSat>& chavesArquivoSat() {
  using C = ConfiguracaoSat;
  // The fourth value of a row is segredo and the fifth soGrava, so the Emit rows have to spell out
  // false before their true.
  static const std::vector<ChaveArquivoSat> t = {
      {kSecaoSat, QStringLiteral("Modelo"), &C::Modelo},
      {kSecaoSat, QStringLiteral("ArqLog"), &C::ArqLog},
      {kSecaoSat, QStringLiteral("NomeDLL"), &C::NomeDLL},
      {kSecaoSat, QStringLiteral("CodigoAtivacao"), &C::CodigoAtivacao, true},
      {kSecaoSat, QStringLiteral("CodigoUF"), &C::CodigoUF},
      {kSecaoSat, QStringLiteral("NumeroCaixa"), &C::NumeroCaixa},
      {QString(), QStringLiteral("Ambiente"), &C::Ambiente},
      {kSecaoSat, QStringLiteral("PaginaDeCodigo"), &C::PaginaDeCodigo},
      {kSecaoSat, QStringLiteral("versaoDadosEnt"), &C::VersaoDadosEnt},
      {kSecaoSat, QStringLiteral("FormatarXML"), &C::FormatarXML},
      {kSecaoSat, QStringLiteral("SalvarCFe"), &C::SalvarCFe},
      {kSecaoSat, QStringLiteral("SalvarCFeCanc"), &C::SalvarCFeCanc},
      {kSecaoSat, QStringLiteral("SalvarEnvio"), &C::SalvarEnvio},
      {kSecaoSat, QStringLiteral("SepararPorCNPJ"), &C::SepararPorCNPJ},
      {kSecaoSat, QStringLiteral("SepararPorMES"), &C::SepararPorMES},
      {kSecaoPos, QStringLiteral("Modelo"), &C::PosModelo},
      {kSecaoPos, QStringLiteral("Porta"), &C::PosPorta},
      {kSecaoPos, QStringLiteral("PaginaDeCodigo"), &C::PosPaginaCodigo},
      {kSecaoPos, QStringLiteral("ParamsString"), &C::PosParamsString},
      {kSecaoPos, QStringLiteral("Colunas"), &C::PosColunas},
      {kSecaoPos, QStringLiteral("EspacoLinhas"), &C::PosEspacoLinhas},
      {kSecaoPos, QStringLiteral("LinhasEntreCupons"), &C::PosLinhasEntreCupons},
      {QStringLiteral("Emit"), QStringLiteral("CNPJ"), &C::EmitCnpj, false, true},
      {QStringLiteral("Emit"), QStringLiteral("IE"), &C::EmitIe, false, true},
      {QStringLiteral("Emit"), QStringLiteral("IM"), &C::EmitIm, false, true},
      {QString(), QStringLiteral("RegTributario"), &C::RegTributario},
      {QString(), QStringLiteral("RegTribISSQN"), &C::RegTribISSQN},
      {QString(), QStringLiteral("IndRatISSQN"), &C::IndRatISSQN},
      {QString(), QStringLiteral("serienota"), &C::SerieNota},
      {QStringLiteral("SwH"), QStringLiteral("CNPJ"), &C::SwHCnpj},
      {QStringLiteral("SwH"), QStringLiteral("Assinatura"), &C::SwHAssinatura},
      {QStringLiteral("Fortes"), QStringLiteral("UsarFortes"), &C::UsarFortes},
      {QStringLiteral("Fortes"), QStringLiteral("Largura"), &C::Largura},
      {QStringLiteral("Fortes"), QStringLiteral("MargemTopo"), &C::MargemTopo},
      {QStringLiteral("Fortes"), QStringLiteral("MargemFundo"), &C::MargemFundo},
      {QStringLiteral("Fortes"), QStringLiteral("MargemEsquerda"), &C::MargemEsquerda},
      {QStringLiteral("Fortes"), QStringLiteral("MargemDireita"), &C::MargemDireita},
      {QStringLiteral("Fortes"), QStringLiteral("Preview"), &C::Preview},
      {QStringLiteral("Printer"), QStringLiteral("Name"), &C::Impressora},
      {QStringLiteral("EscPos"), QStringLiteral("ImprimirItemUmaLinha"), &C::ImprimirItemUmaLinha},
      {QStringLiteral("EscPos"), QStringLiteral("codigoeanimpresso"), &C::CodigoEanImpresso},
      {QStringLiteral("EscPos"), QStringLiteral("cortarpapel"), &C::CortarPapel},
      {kSecaoRede, QStringLiteral("tipoInter"), &C::RedeTipoInter},
      {kSecaoRede, QStringLiteral("tipoLan"), &C::RedeTipoLan},
      {kSecaoRede, QStringLiteral("SSID"), &C::RedeSSID},
      {kSecaoRede, QStringLiteral("seg"), &C::RedeSeg},
      {kSecaoRede, QStringLiteral("codigo"), &C::RedeCodigo, true},
      {kSecaoRede, QStringLiteral("lanIP"), &C::RedeIP},
      {kSecaoRede, QStringLiteral("lanMask"), &C::RedeMask},
      {kSecaoRede, QStringLiteral("lanGW"), &C::RedeGW},
      {kSecaoRede, QStringLiteral("lanDNS1"), &C::RedeDNS1},
      {kSecaoRede, QStringLiteral("lanDNS2"), &C::RedeDNS2},
      {kSecaoRede, QStringLiteral("usuario"), &C::RedeUsuario},
      {kSecaoRede, QStringLiteral("senha"), &C::RedeSenha, true},
      {kSecaoRede, QStringLiteral("proxy"), &C::RedeProxy},
      {kSecaoRede, QStringLiteral("proxy_ip"), &C::RedeProxyIP},
      {kSecaoRede, QStringLiteral("proxy_porta"), &C::RedeProxyPorta},
      {kSecaoRede, QStringLiteral("proxy_user"), &C::RedeProxyUser},
      {kSecaoRede, QStringLiteral("proxy_senha"), &C::RedeProxySenha, true},
  };
  return t;
}

// Digits only, except a text that says "ISENTO", kept as it is.
QString digitosEmitente(const QString& t) {
  // Upper case is used for the test alone: "Isento" comes back as typed, while
  // "12.345.678/0001-95" becomes "12345678000195".
  return t.toUpper().contains(QLatin1String("ISENTO")) ? t : SoNumeros(t);
}

}  // namespace

// The check of typed text, the saving and the applying all read the version here, so a text
// accepted by one of them is accepted by the others.
NumeroDigitado LeVersaoDadosEnt(const QString& Texto) {
  // The shop's number reader: the file's "0.07" (a lone point before one or two
  // digits is a decimal point) and a typed "0,07" alike; a version has two
  // places, as the sale's XML writes it, and none reaches 10.
  LimitesNumero limites;
  limites.Casas = 2;
  limites.Maximo = 9.99;
  return LeNumeroDigitado(Texto, limites);
}

// Returns an empty text when the version is accepted, otherwise the message to show; Apelido is
// passed on to the message.
QString RecusaVersaoDadosEnt(const QString& Apelido, const QString& Texto) {
  const NumeroDigitado n = LeVersaoDadosEnt(Texto);
  return n.Valido ? QString() : TextoNumeroRecusado(Apelido, QStringLiteral("Versão"), n);
}

// Parses the text on each call and throws EKvSATErro when it is refused, so callers must be ready
// for the exception. The message quotes the refused text and the reader's reason.
double ConfiguracaoSat::VersaoDadosEntNumero() const {
  // What is no version ("1e5", "inf", a word, nothing) is refused, never taken
  // for another version the device would be sent.
  const NumeroDigitado n = LeVersaoDadosEnt(VersaoDadosEnt);
  if (!n.Valido)
    throw EKvSATErro(QStringLiteral("O campo [Versão] da configuração do SAT (\"") + VersaoDadosEnt +
                     QStringLiteral("\") ") + n.Motivo + QStringLiteral(" !!!"));
  return n.Valor;
}

// Any value other than taHomologacao reads as "Produção", an unexpected number from the file
// included.
QString ConfiguracaoSat::TextoAmbiente() const {
  return Ambiente == taHomologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

EmitenteSat LeEmitenteSat(const QString& Empresa) { return LeEmitenteSat(kvrede::rede(), Empresa); }

EmitenteSat LeEmitenteSat(TZConnection* Rede, const QString& Empresa) {
  EmitenteSat e;
  // The values below are taken by position, so the order of these columns and the indexes 0 to 6
  // must change together.
  const QStringList l = kvschema::Linha(Rede, QStringLiteral("select cnpj,fantasia,inscricaomunicipal,"
                                                             "InscricaoEstadual,RazaoSocial,Cidade,"
                                                             "SiglaEstado from empresa where descricao=") +
                                                  q(Empresa));
  // No such company: Achado stays false, which lets the caller tell an unknown company from one
  // whose columns are blank.
  if (l.isEmpty()) return e;
  e.Achado = true;
  e.Cnpj = digitosEmitente(l.value(0));
  e.Fantasia = l.value(1);
  e.Im = digitosEmitente(l.value(2));
  e.Ie = digitosEmitente(l.value(3));
  e.RazaoSocial = l.value(4);
  e.Cidade = l.value(5);
  // Trimmed so that a state made of spaces counts as empty in LeConfiguracaoSat and a padded one
  // is still recognised.
  e.Uf = l.value(6).trimmed();
  return e;
}

// One file serves the whole program; companies are kept apart by section, not by file name.
QString ArquivoConfiguracaoSat() { return CaminhoPrograma(QStringLiteral("\\KelvorSatConfig.ini")); }
bool ExisteConfiguracaoSat() { return QFileInfo::exists(ArquivoConfiguracaoSat()); }

// For an unknown company the issuer fields keep the struct's defaults, and the file is still read.
ConfiguracaoSat LeConfiguracaoSat(const QString& Empresa) {
  ConfiguracaoSat c;
  const EmitenteSat e = LeEmitenteSat(Empresa);
  QString ufCodigo;
  if (e.Achado) {
    c.EmitCnpj = e.Cnpj;
    c.EmitIe = e.Ie;
    c.EmitIm = e.Im;
    c.EmitUf = e.Uf;
    // A state UFtoCUF doesn't recognise leaves ufCodigo empty, and the struct's own CodigoUF then
    // stands.
    if (!e.Uf.isEmpty() && UFtoCUF(e.Uf) > 0) ufCodigo = QString::number(UFtoCUF(e.Uf));
  }
  // Set before the file is read, so it is only the default: "SP" gives "35", but a CodigoUF stored
  // in the file wins.
  if (!ufCodigo.isEmpty()) c.CodigoUF = ufCodigo;
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoConfiguracaoSat());
  // Each key with the value's default when missing.
  for (const ChaveArquivoSat& k : chavesArquivoSat()) {
    // The Emit section is shared and holds the issuer of the last save, perhaps another company;
    // reading it would overwrite what the company row just gave.
    if (k.soGrava) continue;
    const QString secao = k.secao.isEmpty() ? Empresa : k.secao;
    // The field's current value is passed as the default, so a missing key leaves it unchanged.
    if (auto* t = std::get_if<QString ConfiguracaoSat::*>(&k.campo))
      c.*(*t) = k.segredo ? leSegredoSat(ini, secao, k.chave, c.*(*t)) : ini.ReadString(secao, k.chave, c.*(*t));
    else if (auto* n = std::get_if<int ConfiguracaoSat::*>(&k.campo))
      c.*(*n) = ini.ReadInteger(secao, k.chave, c.*(*n));
    else if (auto* l = std::get_if<bool ConfiguracaoSat::*>(&k.campo))
      c.*(*l) = ini.ReadBool(secao, k.chave, c.*(*l));
  }
  // Only the separator changes here, "0,07" to "0.07"; a text that is no version passes through
  // and is refused later by VersaoDadosEntNumero.
  c.VersaoDadosEnt.replace(u',', u'.');
  return c;
}

// Needs no company and no database: the values come straight from the SwH section.
TImplantacaoSat LeImplantacaoSat() {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoConfiguracaoSat());
  TImplantacaoSat i;
  i.CnpjSoftwareHouse = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("CNPJ"), QString());
  i.AssinaturaSoftwareHouse = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("Assinatura"), QString());
  // Sistema and Site have no row in the key table, so GravaConfiguracaoSat doesn't set them.
  i.Sistema = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("Sistema"), i.Sistema);
  i.Site = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("Site"), QString());
  return i;
}

bool GravaConfiguracaoSat(const QString& Empresa, const ConfiguracaoSat& c, QString* erro) {
  TKvIniMemoria ini;
  const QString arquivo = ArquivoConfiguracaoSat();
  // The current file is loaded first so that the sections of other companies, and keys outside the
  // table, are still there when the whole file is written back.
  ini.LeArquivo(arquivo);
  try {
    // The layout version as a number (refused, nothing written, when it is
    // none), the series "1" when blank.
    const NumeroDigitado versao = LeVersaoDadosEnt(c.VersaoDadosEnt);
    if (!versao.Valido) {
      // With an empty name the message starts with two characters that are cut here, which ties
      // this line to the format of TextoNumeroRecusado.
      if (erro) *erro = TextoNumeroRecusado(QString(), QStringLiteral("Versão"), versao).mid(2);
      return false;
    }
    // The changes are made on a copy, so the caller's c keeps its text as typed.
    ConfiguracaoSat g = c;
    // Two places and a point whatever was typed: "0,1" is stored as "0.10".
    g.VersaoDadosEnt = QString::number(versao.Valor, 'f', 2);
    g.SerieNota = c.SerieNota.trimmed().isEmpty() ? QStringLiteral("1") : c.SerieNota.trimmed();
    // soGrava is not tested here, so the issuer's keys are written although loading skips them.
    for (const ChaveArquivoSat& k : chavesArquivoSat()) {
      const QString secao = k.secao.isEmpty() ? Empresa : k.secao;
      if (auto* t = std::get_if<QString ConfiguracaoSat::*>(&k.campo))
        k.segredo ? gravaSegredoSat(ini, secao, k.chave, g.*(*t)) : ini.WriteString(secao, k.chave, g.*(*t));
      else if (auto* n = std::get_if<int ConfiguracaoSat::*>(&k.campo))
        ini.WriteInteger(secao, k.chave, g.*(*n));
      else if (auto* l = std::get_if<bool ConfiguracaoSat::*>(&k.campo))
        ini.WriteBool(secao, k.chave, g.*(*l));
    }
  } catch (const std::exception& e) {
    // An exception while filling the keys, such as one from protecting a secret, ends here with
    // the file on disk untouched.
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
  // The one step that changes the disk; the keys above were set in memory only.
  return ini.GravaArquivo(arquivo, erro);
}

void AplicaConfiguracaoSat(const ConfiguracaoSat& c, TKvSAT& Sat) {
  // The file can hold any integer, so each number is clamped before its cast to an enum: a Modelo
  // of 7 becomes 3, and -1 becomes 0.
  Sat.SetModelo(static_cast<TKvSATModelo>(qBound(0, c.Modelo, 3)));
  // An empty name stays empty; with the prefix it would turn into the path of the program folder.
  Sat.ArqLOG = c.ArqLog.isEmpty() ? QString() : CaminhoPrograma(QStringLiteral("\\") + c.ArqLog);
  Sat.SetNomeDLL(c.NomeDLL);
  Sat.Config.ide_numeroCaixa = c.NumeroCaixa;
  Sat.Config.ide_tpAmb = static_cast<TdfeTipoAmbiente>(qBound(0, c.Ambiente, 1));
  Sat.Config.ide_CNPJ = c.SwHCnpj;
  Sat.Config.emit_CNPJ = c.EmitCnpj;
  Sat.Config.emit_IE = c.EmitIe;
  Sat.Config.emit_IM = c.EmitIm;
  Sat.Config.emit_cRegTrib = static_cast<TdfeRegTrib>(qBound(0, c.RegTributario, 1));
  Sat.Config.emit_cRegTribISSQN = static_cast<TdfeRegTribISSQN>(qBound(0, c.RegTribISSQN, 6));
  Sat.Config.emit_indRatISSQN = static_cast<TdfeindRatISSQN>(qBound(0, c.IndRatISSQN, 1));
  Sat.Config.PaginaDeCodigo = c.PaginaDeCodigo;
  Sat.Config.SetEhUTF8(c.UTF8);
  // Throws when the version is refused; the settings below and the two callbacks are then not set,
  // so Sat must not be used until a later call succeeds.
  Sat.Config.infCFe_versaoDadosEnt = c.VersaoDadosEntNumero();
  Sat.ConfigArquivos.SalvarCFe = c.SalvarCFe;
  Sat.ConfigArquivos.SalvarCFeCanc = c.SalvarCFeCanc;
  Sat.ConfigArquivos.SalvarEnvio = c.SalvarEnvio;
  Sat.ConfigArquivos.SepararPorCNPJ = c.SepararPorCNPJ;
  Sat.ConfigArquivos.SetSepararPorMes(c.SepararPorMES);
  // The device asks for the activation code and the signature at each command.
  Sat.OnGetcodigoDeAtivacao = [codigo = c.CodigoAtivacao](QString& k) { k = codigo; };
  // Both callbacks hold copies, so c may go away after this call, but a changed code or signature
  // reaches the device only when the configuration is applied again.
  Sat.OnGetsignAC = [assinatura = c.SwHAssinatura](QString& k) { k = assinatura; };
}
