#include "fiscal/sat/SatConfiguracao.h"

#include <QFileInfo>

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
  const QString v = ini.ReadString(secao, chave, QString());
  if (v.isEmpty()) return padrao;
  bool ok = false;
  const QString claro = LeSegredo(v, &ok);
  return ok ? claro : padrao;
}
void gravaSegredoSat(TKvIniMemoria& ini, const QString& secao, const QString& chave, const QString& valor) {
  ini.WriteString(secao, chave, valor.isEmpty() ? QString() : ProtegeSegredo(valor));
}

// Digits only, except a text that says "ISENTO", kept as it is.
QString digitosEmitente(const QString& t) {
  return t.toUpper().contains(QLatin1String("ISENTO")) ? t : SoNumeros(t);
}

}  // namespace

double ConfiguracaoSat::VersaoDadosEntNumero() const {
  bool ok = false;
  const double v = QString(VersaoDadosEnt).replace(u',', u'.').trimmed().toDouble(&ok);
  return ok ? v : 0.07;
}

QString ConfiguracaoSat::TextoAmbiente() const {
  return Ambiente == taHomologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

EmitenteSat LeEmitenteSat(const QString& Empresa) {
  EmitenteSat e;
  const QStringList l = kvschema::Linha(kvrede::rede(), QStringLiteral("select cnpj,fantasia,inscricaomunicipal,"
                                                                       "InscricaoEstadual,RazaoSocial,Cidade,"
                                                                       "SiglaEstado from empresa where descricao=") +
                                                            q(Empresa));
  if (l.isEmpty()) return e;
  e.Achado = true;
  e.Cnpj = digitosEmitente(l.value(0));
  e.Fantasia = l.value(1);
  e.Im = digitosEmitente(l.value(2));
  e.Ie = digitosEmitente(l.value(3));
  e.RazaoSocial = l.value(4);
  e.Cidade = l.value(5);
  e.Uf = l.value(6).trimmed();
  return e;
}

QString ArquivoConfiguracaoSat() { return CaminhoPrograma(QStringLiteral("\\KelvorSatConfig.ini")); }
bool ExisteConfiguracaoSat() { return QFileInfo::exists(ArquivoConfiguracaoSat()); }

ConfiguracaoSat LeConfiguracaoSat(const QString& Empresa) {
  ConfiguracaoSat c;
  const EmitenteSat e = LeEmitenteSat(Empresa);
  QString ufCodigo;
  if (e.Achado) {
    c.EmitCnpj = e.Cnpj;
    c.EmitIe = e.Ie;
    c.EmitIm = e.Im;
    c.EmitUf = e.Uf;
    if (!e.Uf.isEmpty() && UFtoCUF(e.Uf) > 0) ufCodigo = QString::number(UFtoCUF(e.Uf));
  }
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoConfiguracaoSat());
  c.Modelo = ini.ReadInteger(kSecaoSat, QStringLiteral("Modelo"), 0);
  c.ArqLog = ini.ReadString(kSecaoSat, QStringLiteral("ArqLog"), c.ArqLog);
  c.NomeDLL = ini.ReadString(kSecaoSat, QStringLiteral("NomeDLL"), QString());
  c.CodigoAtivacao =
      leSegredoSat(ini, kSecaoSat, QStringLiteral("CodigoAtivacao"), QString());
  c.CodigoUF = ini.ReadString(kSecaoSat, QStringLiteral("CodigoUF"), ufCodigo.isEmpty() ? c.CodigoUF : ufCodigo);
  c.NumeroCaixa = ini.ReadInteger(kSecaoSat, QStringLiteral("NumeroCaixa"), 1);
  c.Ambiente = ini.ReadInteger(Empresa, QStringLiteral("Ambiente"), 1);
  c.PaginaDeCodigo = ini.ReadInteger(kSecaoSat, QStringLiteral("PaginaDeCodigo"), 0);
  c.VersaoDadosEnt = ini.ReadString(kSecaoSat, QStringLiteral("versaoDadosEnt"), c.VersaoDadosEnt).replace(u',', u'.');
  c.FormatarXML = ini.ReadBool(kSecaoSat, QStringLiteral("FormatarXML"), true);
  c.SalvarCFe = ini.ReadBool(kSecaoSat, QStringLiteral("SalvarCFe"), true);
  c.SalvarCFeCanc = ini.ReadBool(kSecaoSat, QStringLiteral("SalvarCFeCanc"), true);
  c.SalvarEnvio = ini.ReadBool(kSecaoSat, QStringLiteral("SalvarEnvio"), true);
  c.SepararPorCNPJ = ini.ReadBool(kSecaoSat, QStringLiteral("SepararPorCNPJ"), true);
  c.SepararPorMES = ini.ReadBool(kSecaoSat, QStringLiteral("SepararPorMES"), true);
  c.PosModelo = ini.ReadInteger(kSecaoPos, QStringLiteral("Modelo"), c.PosModelo);
  c.PosPorta = ini.ReadString(kSecaoPos, QStringLiteral("Porta"), c.PosPorta);
  c.PosPaginaCodigo = ini.ReadInteger(kSecaoPos, QStringLiteral("PaginaDeCodigo"), c.PosPaginaCodigo);
  c.PosParamsString = ini.ReadString(kSecaoPos, QStringLiteral("ParamsString"), QString());
  c.PosColunas = ini.ReadInteger(kSecaoPos, QStringLiteral("Colunas"), c.PosColunas);
  c.PosEspacoLinhas = ini.ReadInteger(kSecaoPos, QStringLiteral("EspacoLinhas"), c.PosEspacoLinhas);
  c.PosLinhasEntreCupons = ini.ReadInteger(kSecaoPos, QStringLiteral("LinhasEntreCupons"), c.PosLinhasEntreCupons);
  c.RegTributario = ini.ReadInteger(Empresa, QStringLiteral("RegTributario"), 0);
  c.RegTribISSQN = ini.ReadInteger(Empresa, QStringLiteral("RegTribISSQN"), 0);
  c.IndRatISSQN = ini.ReadInteger(Empresa, QStringLiteral("IndRatISSQN"), 0);
  c.SerieNota = ini.ReadString(Empresa, QStringLiteral("serienota"), QStringLiteral("1"));
  c.SwHCnpj = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("CNPJ"), QString());
  c.SwHAssinatura = ini.ReadString(QStringLiteral("SwH"), QStringLiteral("Assinatura"), QString());
  c.UsarFortes = ini.ReadBool(QStringLiteral("Fortes"), QStringLiteral("UsarFortes"), true);
  c.Largura = ini.ReadInteger(QStringLiteral("Fortes"), QStringLiteral("Largura"), c.Largura);
  c.MargemTopo = ini.ReadInteger(QStringLiteral("Fortes"), QStringLiteral("MargemTopo"), c.MargemTopo);
  c.MargemFundo = ini.ReadInteger(QStringLiteral("Fortes"), QStringLiteral("MargemFundo"), c.MargemFundo);
  c.MargemEsquerda = ini.ReadInteger(QStringLiteral("Fortes"), QStringLiteral("MargemEsquerda"), c.MargemEsquerda);
  c.MargemDireita = ini.ReadInteger(QStringLiteral("Fortes"), QStringLiteral("MargemDireita"), c.MargemDireita);
  c.Preview = ini.ReadBool(QStringLiteral("Fortes"), QStringLiteral("Preview"), true);
  c.Impressora = ini.ReadString(QStringLiteral("Printer"), QStringLiteral("Name"), QString());
  c.ImprimirItemUmaLinha =
      ini.ReadBool(QStringLiteral("EscPos"), QStringLiteral("ImprimirItemUmaLinha"), c.ImprimirItemUmaLinha);
  c.CodigoEanImpresso = ini.ReadBool(QStringLiteral("EscPos"), QStringLiteral("codigoeanimpresso"), c.CodigoEanImpresso);
  c.CortarPapel = ini.ReadBool(QStringLiteral("EscPos"), QStringLiteral("cortarpapel"), c.CortarPapel);
  c.RedeTipoInter = ini.ReadInteger(kSecaoRede, QStringLiteral("tipoInter"), 0);
  c.RedeTipoLan = ini.ReadInteger(kSecaoRede, QStringLiteral("tipoLan"), 0);
  c.RedeSSID = ini.ReadString(kSecaoRede, QStringLiteral("SSID"), QString());
  c.RedeSeg = ini.ReadInteger(kSecaoRede, QStringLiteral("seg"), 0);
  c.RedeCodigo = leSegredoSat(ini, kSecaoRede, QStringLiteral("codigo"), QString());
  c.RedeIP = ini.ReadString(kSecaoRede, QStringLiteral("lanIP"), QString());
  c.RedeMask = ini.ReadString(kSecaoRede, QStringLiteral("lanMask"), QString());
  c.RedeGW = ini.ReadString(kSecaoRede, QStringLiteral("lanGW"), QString());
  c.RedeDNS1 = ini.ReadString(kSecaoRede, QStringLiteral("lanDNS1"), QString());
  c.RedeDNS2 = ini.ReadString(kSecaoRede, QStringLiteral("lanDNS2"), QString());
  c.RedeUsuario = ini.ReadString(kSecaoRede, QStringLiteral("usuario"), QString());
  c.RedeSenha = leSegredoSat(ini, kSecaoRede, QStringLiteral("senha"), QString());
  c.RedeProxy = ini.ReadInteger(kSecaoRede, QStringLiteral("proxy"), 0);
  c.RedeProxyIP = ini.ReadString(kSecaoRede, QStringLiteral("proxy_ip"), QString());
  c.RedeProxyPorta = ini.ReadInteger(kSecaoRede, QStringLiteral("proxy_porta"), 0);
  c.RedeProxyUser = ini.ReadString(kSecaoRede, QStringLiteral("proxy_user"), QString());
  c.RedeProxySenha = leSegredoSat(ini, kSecaoRede, QStringLiteral("proxy_senha"), QString());
  return c;
}

TImplantacaoSat LeImplantacaoSat() {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoConfiguracaoSat());
  return {ini.ReadString(QStringLiteral("SwH"), QStringLiteral("CNPJ"), QString()),
          ini.ReadString(QStringLiteral("SwH"), QStringLiteral("Assinatura"), QString())};
}

bool GravaConfiguracaoSat(const QString& Empresa, const ConfiguracaoSat& c, QString* erro) {
  TKvIniMemoria ini;
  const QString arquivo = ArquivoConfiguracaoSat();
  ini.LeArquivo(arquivo);
  try {
    ini.WriteInteger(kSecaoSat, QStringLiteral("Modelo"), c.Modelo);
    ini.WriteString(kSecaoSat, QStringLiteral("ArqLog"), c.ArqLog);
    ini.WriteString(kSecaoSat, QStringLiteral("NomeDLL"), c.NomeDLL);
    gravaSegredoSat(ini, kSecaoSat, QStringLiteral("CodigoAtivacao"), c.CodigoAtivacao);
    ini.WriteString(kSecaoSat, QStringLiteral("CodigoUF"), c.CodigoUF);
    ini.WriteInteger(kSecaoSat, QStringLiteral("NumeroCaixa"), c.NumeroCaixa);
    ini.WriteInteger(Empresa, QStringLiteral("Ambiente"), c.Ambiente);
    ini.WriteInteger(kSecaoSat, QStringLiteral("PaginaDeCodigo"), c.PaginaDeCodigo);
    ini.WriteString(kSecaoSat, QStringLiteral("versaoDadosEnt"), QString::number(c.VersaoDadosEntNumero(), 'f', 2));
    ini.WriteBool(kSecaoSat, QStringLiteral("FormatarXML"), c.FormatarXML);
    ini.WriteBool(kSecaoSat, QStringLiteral("SalvarCFe"), c.SalvarCFe);
    ini.WriteBool(kSecaoSat, QStringLiteral("SalvarCFeCanc"), c.SalvarCFeCanc);
    ini.WriteBool(kSecaoSat, QStringLiteral("SalvarEnvio"), c.SalvarEnvio);
    ini.WriteBool(kSecaoSat, QStringLiteral("SepararPorCNPJ"), c.SepararPorCNPJ);
    ini.WriteBool(kSecaoSat, QStringLiteral("SepararPorMES"), c.SepararPorMES);
    ini.WriteInteger(kSecaoPos, QStringLiteral("Modelo"), c.PosModelo);
    ini.WriteString(kSecaoPos, QStringLiteral("Porta"), c.PosPorta);
    ini.WriteInteger(kSecaoPos, QStringLiteral("PaginaDeCodigo"), c.PosPaginaCodigo);
    ini.WriteString(kSecaoPos, QStringLiteral("ParamsString"), c.PosParamsString);
    ini.WriteInteger(kSecaoPos, QStringLiteral("Colunas"), c.PosColunas);
    ini.WriteInteger(kSecaoPos, QStringLiteral("EspacoLinhas"), c.PosEspacoLinhas);
    ini.WriteInteger(kSecaoPos, QStringLiteral("LinhasEntreCupons"), c.PosLinhasEntreCupons);
    ini.WriteString(QStringLiteral("Emit"), QStringLiteral("CNPJ"), c.EmitCnpj);
    ini.WriteString(QStringLiteral("Emit"), QStringLiteral("IE"), c.EmitIe);
    ini.WriteString(QStringLiteral("Emit"), QStringLiteral("IM"), c.EmitIm);
    ini.WriteInteger(Empresa, QStringLiteral("RegTributario"), c.RegTributario);
    ini.WriteInteger(Empresa, QStringLiteral("RegTribISSQN"), c.RegTribISSQN);
    ini.WriteInteger(Empresa, QStringLiteral("IndRatISSQN"), c.IndRatISSQN);
    ini.WriteString(Empresa, QStringLiteral("serienota"),
                    c.SerieNota.trimmed().isEmpty() ? QStringLiteral("1") : c.SerieNota.trimmed());
    ini.WriteString(QStringLiteral("SwH"), QStringLiteral("CNPJ"), c.SwHCnpj);
    ini.WriteString(QStringLiteral("SwH"), QStringLiteral("Assinatura"), c.SwHAssinatura);
    ini.WriteBool(QStringLiteral("Fortes"), QStringLiteral("UsarFortes"), c.UsarFortes);
    ini.WriteInteger(QStringLiteral("Fortes"), QStringLiteral("Largura"), c.Largura);
    ini.WriteInteger(QStringLiteral("Fortes"), QStringLiteral("MargemTopo"), c.MargemTopo);
    ini.WriteInteger(QStringLiteral("Fortes"), QStringLiteral("MargemFundo"), c.MargemFundo);
    ini.WriteInteger(QStringLiteral("Fortes"), QStringLiteral("MargemEsquerda"), c.MargemEsquerda);
    ini.WriteInteger(QStringLiteral("Fortes"), QStringLiteral("MargemDireita"), c.MargemDireita);
    ini.WriteBool(QStringLiteral("Fortes"), QStringLiteral("Preview"), c.Preview);
    ini.WriteString(QStringLiteral("Printer"), QStringLiteral("Name"), c.Impressora);
    ini.WriteBool(QStringLiteral("EscPos"), QStringLiteral("ImprimirItemUmaLinha"), c.ImprimirItemUmaLinha);
    ini.WriteBool(QStringLiteral("EscPos"), QStringLiteral("codigoeanimpresso"), c.CodigoEanImpresso);
    ini.WriteBool(QStringLiteral("EscPos"), QStringLiteral("cortarpapel"), c.CortarPapel);
    ini.WriteInteger(kSecaoRede, QStringLiteral("tipoInter"), c.RedeTipoInter);
    ini.WriteInteger(kSecaoRede, QStringLiteral("tipoLan"), c.RedeTipoLan);
    ini.WriteString(kSecaoRede, QStringLiteral("SSID"), c.RedeSSID);
    ini.WriteInteger(kSecaoRede, QStringLiteral("seg"), c.RedeSeg);
    gravaSegredoSat(ini, kSecaoRede, QStringLiteral("codigo"), c.RedeCodigo);
    ini.WriteString(kSecaoRede, QStringLiteral("lanIP"), c.RedeIP);
    ini.WriteString(kSecaoRede, QStringLiteral("lanMask"), c.RedeMask);
    ini.WriteString(kSecaoRede, QStringLiteral("lanGW"), c.RedeGW);
    ini.WriteString(kSecaoRede, QStringLiteral("lanDNS1"), c.RedeDNS1);
    ini.WriteString(kSecaoRede, QStringLiteral("lanDNS2"), c.RedeDNS2);
    ini.WriteString(kSecaoRede, QStringLiteral("usuario"), c.RedeUsuario);
    gravaSegredoSat(ini, kSecaoRede, QStringLiteral("senha"), c.RedeSenha);
    ini.WriteInteger(kSecaoRede, QStringLiteral("proxy"), c.RedeProxy);
    ini.WriteString(kSecaoRede, QStringLiteral("proxy_ip"), c.RedeProxyIP);
    ini.WriteInteger(kSecaoRede, QStringLiteral("proxy_porta"), c.RedeProxyPorta);
    ini.WriteString(kSecaoRede, QStringLiteral("proxy_user"), c.RedeProxyUser);
    gravaSegredoSat(ini, kSecaoRede, QStringLiteral("proxy_senha"), c.RedeProxySenha);
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
  return ini.GravaArquivo(arquivo, erro);
}

void AplicaConfiguracaoSat(const ConfiguracaoSat& c, TKvSAT& Sat) {
  Sat.SetModelo(static_cast<TKvSATModelo>(qBound(0, c.Modelo, 3)));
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
  Sat.Config.infCFe_versaoDadosEnt = c.VersaoDadosEntNumero();
  Sat.ConfigArquivos.SalvarCFe = c.SalvarCFe;
  Sat.ConfigArquivos.SalvarCFeCanc = c.SalvarCFeCanc;
  Sat.ConfigArquivos.SalvarEnvio = c.SalvarEnvio;
  Sat.ConfigArquivos.SepararPorCNPJ = c.SepararPorCNPJ;
  Sat.ConfigArquivos.SetSepararPorMes(c.SepararPorMES);
  // The device asks for the activation code and the signature at each command.
  Sat.OnGetcodigoDeAtivacao = [codigo = c.CodigoAtivacao](QString& k) { k = codigo; };
  Sat.OnGetsignAC = [assinatura = c.SwHAssinatura](QString& k) { k = assinatura; };
}
