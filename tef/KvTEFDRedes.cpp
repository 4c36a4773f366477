#include "tef/KvTEFDRedes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "tef/KvTEFD.h"
#include "tef/KvTEFDCliSiTef.h"
#include "tef/KvTEFDPayGoWeb.h"
#include "tef/KvTEFPayGoTabelaRedes.h"
#include "tef/KvTEFDVeSPague.h"

const std::vector<ArquivosRedeTef>& TabelaRedesArquivoTef() {
  static const std::vector<ArquivosRedeTef> t{
      {gpTefDial, "TEF_DIAL", "TEF_DIAL/req/intpos.001", "TEF_DIAL/resp/intpos.001", "TEF_DIAL/resp/intpos.sts",
       "TEF_DIAL/req/intpos.tmp", "TEF_DIAL/tef_dial.exe"},
      {gpTefDisc, "TEF_Disc", "TEF_Disc/req/intpos.001", "TEF_Disc/resp/intpos.001", "TEF_Disc/resp/intpos.sts",
       "TEF_Disc/req/intpos.tmp", "TEF_Disc/tef_Disc.exe"},
      {gpHiperTef, "HiperTEF", "HiperTEF/req/IntPos.001", "HiperTEF/resp/IntPos.001", "HiperTEF/resp/IntPos.sts",
       "HiperTEF/req/IntPos.tmp", "HiperTEF/HiperTEF.exe"},
      {gpTefGpu, "TEF_GPU", "TEF_GPU/req/intpos.001", "TEF_GPU/resp/intpos.001", "TEF_GPU/resp/intpos.sts",
       "TEF_GPU/req/intpos.tmp", "TEF_GPU/GPU.exe"},
      {gpTefAuttar, "TEFAuttar", "Auttar_TefIP/req/intpos.001", "Auttar_TefIP/resp/intpos.001",
       "Auttar_TefIP/resp/intpos.sts", "Auttar_TefIP/req/intpos.tmp", ""},
      {gpGoodCard, "GoodCard", "good/getreq.dat", "good/getresp.dat", "good/getstat.dat", "good/gettemp.dat",
       "good/GETGoodMed.exe"},
      {gpFoxWin, "FwTEF", "FwTEF/req/intpos.001", "FwTEF/rsp/intpos.001", "FwTEF/rsp/intpos.sts", "FwTEF/req/intpos.tmp",
       "FwTEF/bin/FwTEF.exe"},
      {gpPetrocard, "PetroCard", "CardTech/req/intpos.001", "CardTech/resp/intpos.001", "CardTech/resp/intpos.sts",
       "CardTech/req/intpos.tmp", "CardTech/sac.exe"},
      {gpCrediShop, "CrediShop", "tef_cshp/req/intpos.001", "tef_cshp/resp/intpos.001", "tef_cshp/resp/intpos.sts",
       "tef_cshp/req/intpos.tmp", "tef_cshp/vpos_tef.exe"},
      {gpConvCard, "ConvCard", "ger_convenio/tx/crtsol.001", "ger_convenio/rx/crtsol.001", "ger_convenio/rx/crtsol.ok",
       "ger_convenio/tx/crtsol.tmp", "ger_convcard/convcard.exe"},
      {gpPayGo, "PagGo", "PAYGO/REQ/intpos.001", "PAYGO/RESP/intpos.001", "PAYGO/RESP/intpos.sts", "PAYGO/REQ/intpos.tmp",
       ""},
  };
  return t;
}

namespace {
const ArquivosRedeTef& linhaRedeTef(TKvTEFDTipo Tipo) {
  for (const auto& l : TabelaRedesArquivoTef())
    if (l.Tipo == Tipo) return l;
  return TabelaRedesArquivoTef().front();
}

// Auttar's integrator, where its installer puts it on Windows: under the
// programs folder the environment names, else "C:\Program Files (x86)".
QString executavelAuttarTef() {
  QString pasta = qEnvironmentVariable("ProgramFiles(x86)").trimmed();
  if (pasta.isEmpty()) pasta = qEnvironmentVariable("ProgramFiles").trimmed();
  if (pasta.isEmpty()) pasta = QStringLiteral("C:\\Program Files (x86)");
  return pasta + QStringLiteral("\\Auttar\\IntegradorTEF-IP.exe");
}

void aplicaArquivosRedeTef(TKvTEFDClass& c, const ArquivosRedeTef& l, const QString& raiz) {
  auto caminho = [&](const char* rel) { return *rel ? kvtef::CaminhoTef(raiz, QString::fromLatin1(rel)) : QString(); };
  c.ArqReq = caminho(l.ArqReq);
  c.ArqResp = caminho(l.ArqResp);
  c.ArqSTS = caminho(l.ArqSTS);
  c.ArqTemp = caminho(l.ArqTemp);
  c.GPExeName = l.Tipo == gpTefAuttar ? kvtef::CaminhoTef(raiz, executavelAuttarTef()) : caminho(l.GPExeName);
}

class TKvTEFDArquivoSimples : public TKvTEFDClassTXT {
public:
  TKvTEFDArquivoSimples(TKvTEFD* Dono, const ArquivosRedeTef& l, const QString& raiz)
      : TKvTEFDClassTXT(Dono, l.Tipo, QString::fromLatin1(l.Nome)) {
    aplicaArquivosRedeTef(*this, l, raiz);
  }
};

QString semAspasPayGo(QString t) {
  if (t.startsWith(QLatin1Char('"'))) t.remove(0, 1);
  if (t.endsWith(QLatin1Char('"'))) t.chop(1);
  return t;
}
}  // namespace

TKvTEFDAuttar::TKvTEFDAuttar(TKvTEFD* Dono, const QString& Raiz)
    : TKvTEFDClassTXT(Dono, gpTefAuttar, QStringLiteral("TEFAuttar")) {
  aplicaArquivosRedeTef(*this, linhaRedeTef(gpTefAuttar), Raiz);
}

void TKvTEFDAuttar::FinalizarRequisicao() {
  VerificarRequisicaoIniciada();
  if ((Req.Cabecalho == QLatin1String("CRT") || Req.Cabecalho == QLatin1String("CNF")) &&
      !Dono().RespostasPendentes.empty())
    Req.GravaInformacao(99, 0, QStringLiteral("1"));
  TKvTEFDClassTXT::FinalizarRequisicao();
}

TKvTEFDPayGo::TKvTEFDPayGo(TKvTEFD* Dono, const QString& Raiz)
    : TKvTEFDClassTXT(Dono, gpPayGo, QStringLiteral("PagGo")), raiz_(Raiz) {
  aplicaArquivosRedeTef(*this, linhaRedeTef(gpPayGo), Raiz);
  Resp = CriarResposta();
}

std::unique_ptr<TKvTEFDResp> TKvTEFDPayGo::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespPayGo>();
  r->TipoGP = gpPayGo;
  return r;
}

void TKvTEFDPayGo::Inicializar() {
  if (!Inicializado()) {
    const QString padrao = kvtef::CaminhoTef(raiz_, QStringLiteral("PAYGO/REQ/intpos.001"));
    const QString dial = kvtef::CaminhoTef(raiz_, QStringLiteral("TEF_DIAL/req/intpos.001"));
    if (ArqReq == padrao && !QFileInfo(padrao).dir().exists() && QFileInfo(dial).dir().exists())
      aplicaArquivosRedeTef(*this, linhaRedeTef(gpTefDial), raiz_);
  }
  TKvTEFDClassTXT::Inicializar();
}

int TKvTEFDPayGo::Capacidades() const {
  int c = 4;
  const TKvTEFD& d = Dono();
  if (d.AutoEfetuarPagamento()) {
    if (d.SuportaSaque && !d.SuportaDesconto) c += 1;
    if (d.SuportaDesconto && !d.SuportaSaque) c += 2;
    return c;
  }
  if (d.SuportaSaque) c += 1;
  if (d.SuportaDesconto) c += 2;
  if (SuportaViasDiferenciadas) {
    c += 8;
    if (d.ImprimirViaClienteReduzida) c += 16;
  }
  if (SuportaReajusteValor) c += 96;
  if (SuportaNSUEstendido) c += 128;
  return c;
}

void TKvTEFDPayGo::AdicionarDadosAutomacao() {
  const TKvTEFDIdentificacao& id = Dono().Identificacao;
  Req.GravaInformacao(733, 0, QStringLiteral("225"));
  Req.GravaInformacao(735, 0, id.NomeAplicacao);
  Req.GravaInformacao(736, 0, id.VersaoAplicacao);
  Req.GravaInformacao(738, 0, id.RegistroCertificacao);
  Req.GravaInformacao(716, 0, !id.RazaoSocial.isEmpty() ? id.RazaoSocial : id.SoftwareHouse);
  Req.GravaInformacao(706, 0, QString::number(Capacidades()));
}

void TKvTEFDPayGo::FinalizarRequisicao() {
  VerificarRequisicaoIniciada();
  static const QStringList comData{QStringLiteral("CRT"), QStringLiteral("CHQ"), QStringLiteral("ADM"),
                                   QStringLiteral("CNC"), QStringLiteral("CNF"), QStringLiteral("NCN")};
  static const QStringList comVersao{QStringLiteral("CRT"), QStringLiteral("ADM"), QStringLiteral("CNC")};
  if (!Req.Conteudo.LeInformacao(22, 0).trimmed().isEmpty() && comData.contains(Req.Cabecalho))
    Req.GravaInformacao(717, 0, Req.DataHoraComprovante.toString(QStringLiteral("yyMMddHHmmss")));
  if (comVersao.contains(Req.Cabecalho)) Req.GravaInformacao(725, 0, QStringLiteral("KvTEFDPayGo 1.0.2"));
  TKvTEFDClassTXT::FinalizarRequisicao();
}

void TKvTEFDPayGo::ProcessarResposta() {
  GuardarCopia = Resp->Confirmar;
  TKvTEFDClassTXT::ProcessarResposta();
}

std::unique_ptr<TKvTEFDResp> TKvTEFDRespPayGo::Copia() const {
  auto r = std::make_unique<TKvTEFDRespPayGo>();
  r->Assign(*this);
  return r;
}

void TKvTEFDRespPayGo::LerConteudo() {
  TKvTEFDRespTXT::LerConteudo();
  QString v = LeInformacao(737, 0).trimmed();
  if (v.isEmpty()) v = QStringLiteral("3");
  const bool querCliente = v == QLatin1String("1") || v == QLatin1String("3");
  const bool querEstab = v == QLatin1String("2") || v == QLatin1String("3");
  // Each copy's line count drives the reading of its lines: never beyond the lines
  // the answer holds, nor below 0 (the answer is then refused).
  const auto contagem = [this](int Identificacao) {
    return CampoContagem(LeInformacao(Identificacao, 0), Identificacao, 0, LimiteDeLinhas());
  };
  if (querEstab) {
    const int n = contagem(714);
    if (n < 1) {
      ComprovanteVia2 = ComprovanteVia1;
    } else {
      ComprovanteVia2.clear();
      for (int i = 1; i <= n; ++i) ComprovanteVia2 << semAspasPayGo(LeInformacao(715, i));
    }
  } else {
    ComprovanteVia2.clear();
  }
  if (querCliente) {
    bool reduzida = ViaClienteReduzida;
    int n = contagem(reduzida ? 710 : 712);
    if (n == 0) {
      reduzida = !reduzida;
      n = contagem(reduzida ? 710 : 712);
    }
    if (n > 0) {
      ComprovanteVia1.clear();
      for (int i = 1; i <= n; ++i) ComprovanteVia1 << semAspasPayGo(LeInformacao(reduzida ? 711 : 713, i));
    }
  } else {
    ComprovanteVia1.clear();
  }
  QuantidadeLinhas = int(qMax(ComprovanteVia1.size(), ComprovanteVia2.size()));
  const QString tipoCartao = LeInformacao(731, 0).trimmed();
  if (!tipoCartao.isEmpty()) {
    Credito = tipoCartao == QLatin1String("1");
    Debito = tipoCartao == QLatin1String("2");
  }
  const QString financ = LeInformacao(732, 0).trimmed();
  if (financ == QLatin1String("1")) {
    FormaOperacao = 1;
    ModalidadeParcelamento = 0;
  } else if (financ == QLatin1String("2")) {
    FormaOperacao = 2;
    ModalidadeParcelamento = 1;
  } else if (financ == QLatin1String("3")) {
    FormaOperacao = 2;
    ModalidadeParcelamento = 2;
  } else if (financ == QLatin1String("4") || financ == QLatin1String("5")) {
    FormaOperacao = 3;
  }
  NFCeSAT.AutorizacaoCartao = NSU;
  const QString confirma = LeInformacao(729, 0).trimmed();
  if (!confirma.isEmpty()) Confirmar = confirma == QLatin1String("2");
}

void TKvTEFDRespPayGo::LerCampoExtra(const TKvTEFLinha& Linha) {
  const QString& v = Linha.Informacao;
  if (Linha.Sequencia == 0) {
    switch (Linha.Identificacao) {
      case 707: ValorOriginal = CampoMoeda(Linha); return;
      case 708: Saque = CampoMoeda(Linha); return;
      case 709: Desconto = CampoMoeda(Linha); return;
      case 727: TaxaServico = CampoMoeda(Linha); return;
      case 739: {
        CodigoRede = v;
        NFCeSAT.CodigoCredenciadora = v;
        // The network's code is a text; only one that is a number is looked up.
        const int cod = int(kvtef::InteiroDoCampo(v).value_or(0));
        if (cod > 0) {
          if (const TKvTEFPayGoRede* r = TabelaRedesPayGo().BuscarPorCodigo(cod)) {
            NFCeSAT.Bandeira = r->NomePayGo_IP;
            NFCeSAT.CNPJCredenciadora = r->CNPJ;
            NFCeSAT.CodigoCredenciadora = QString::number(r->Cod_SATCFe).rightJustified(3, QLatin1Char('0'));
          }
        }
        return;
      }
      case 740:
        NumeroCartao = v;
        NFCeSAT.UltimosDigitos = v.right(4);
        return;
      case 741: NFCeSAT.NomePortador = v; return;
      case 747: NFCeSAT.ValidadeCartao = v; return;
      case 748:
        Administradora = v;
        NFCeSAT.Bandeira = v;
        return;
      default: break;
    }
  }
  TKvTEFDRespTXT::LerCampoExtra(Linha);
}

void CriaClientesArquivoTef(TKvTEFD* Dono, const QString& Raiz, std::vector<std::unique_ptr<TKvTEFDClass>>& Clientes) {
  Clientes.push_back(std::make_unique<TKvTEFDPayGo>(Dono, Raiz));
  for (TKvTEFDTipo t : {gpTefDial, gpTefDisc, gpHiperTef, gpTefGpu}) {
    Clientes.push_back(std::make_unique<TKvTEFDArquivoSimples>(Dono, linhaRedeTef(t), Raiz));
  }
  Clientes.push_back(std::make_unique<TKvTEFDAuttar>(Dono, Raiz));
  for (TKvTEFDTipo t : {gpGoodCard, gpFoxWin, gpPetrocard, gpCrediShop, gpConvCard})
    Clientes.push_back(std::make_unique<TKvTEFDArquivoSimples>(Dono, linhaRedeTef(t), Raiz));
}

void AplicaConfiguracaoTef(TKvTEFD& Tef, const QString& ArquivoIni) {
  if (!QFileInfo::exists(ArquivoIni)) return;
  QSettings ini(ArquivoIni, QSettings::IniFormat);
  const QString raiz = ini.value(QStringLiteral("Geral/PastaRaiz")).toString().trimmed();
  for (const auto& c : Tef.Clientes()) {
    if (!raiz.isEmpty() && c->EhTXT()) aplicaArquivosRedeTef(*c, linhaRedeTef(c->Tipo), raiz);
    ini.beginGroup(c->Name);
    for (auto [chave, campo] : {std::pair{"ArqTemp", &c->ArqTemp}, std::pair{"ArqReq", &c->ArqReq},
                                std::pair{"ArqSTS", &c->ArqSTS}, std::pair{"ArqResp", &c->ArqResp},
                                std::pair{"GPExeName", &c->GPExeName}}) {
      const QString v = ini.value(QLatin1String(chave)).toString().trimmed();
      if (!v.isEmpty()) *campo = v;
    }
    if (ini.contains(QStringLiteral("GPExeArgs"))) c->GPExeArgs = ini.value(QStringLiteral("GPExeArgs")).toStringList();
    ini.endGroup();
  }
  AplicaConfiguracaoPayGoWebTef(Tef, ini);
  AplicaConfiguracaoCliSiTef(Tef, ArquivoIni);
  AplicaConfiguracaoVeSPague(Tef, ini);
}
