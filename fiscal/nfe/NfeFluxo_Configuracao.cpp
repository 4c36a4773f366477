// The NF-e screen's settings: the program's INI file (kelvor.ini: sections
// "Geral", "Proxy", "danfe" and one per company), the component set up from them
// and from the company's certificate and emission settings, and the "Salvar" of
// the settings and carrier pages.
#include <QDate>
#include <QDir>
#include <algorithm>
#include <limits>
#include <optional>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "platform/KvArquivos.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvIniMemoria.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

// Moves the NF-e screen's settings between kelvor.ini, the memory of FluxoNFe and the component
// nfe_. LerConfiguracao is the way in: LeIni fills Config and three boxes of Doc, then Config and
// Estado are copied to the component, its DANFE printer and its web services. SalvarConfig goes
// the other way, writing the carrier data and the INI before it runs LerConfiguracao again, so the
// component works with what was stored. Company settings sit in a section named by Doc.EdtEmpresa,
// or by Empresa while that is empty. Estado and the issuer fields of Doc are filled by leEmitente,
// which therefore has to run first.
QString ArquivoIniNFe() { return CaminhoPrograma(QStringLiteral("\\kelvor.ini")); }

namespace {

// Reads the file anew on each call. The writers depend on this: they start from the keys now on
// disk, change their own and write the whole back, so a copy kept from earlier would undo what was
// saved in between.
TKvIniMemoria leIniNFe() {
  TKvIniMemoria i;
  i.LeArquivo(ArquivoIniNFe());
  return i;
}

}  // namespace

// Brings stored decimals into range instead of refusing them: casasqtde -1 becomes 0, casasvenda 0
// becomes 2, and a value above MaximoCasasDanfe becomes that maximum. A missing key gives 0 and 2.
// std::clamp needs its lower bound not above the upper, so MaximoCasasDanfe must stay at 2 or
// more.
CasasDanfe CasasDanfeDaEmpresa(const TKvIniMemoria& i, const QString& e) {
  CasasDanfe c;
  c.Qtde = std::clamp(i.ReadInteger(e, QStringLiteral("casasqtde"), 0), 0, MaximoCasasDanfe);
  c.Venda = std::clamp(i.ReadInteger(e, QStringLiteral("casasvenda"), 2), 2, MaximoCasasDanfe);
  return c;
}

// For callers that hold no INI in memory; LeIni uses the other overload to avoid reading the file
// twice.
CasasDanfe CasasDanfeDaEmpresa(const QString& empresa) { return CasasDanfeDaEmpresa(leIniNFe(), empresa); }

// Must run after MostrarNotaFiscal has replaced Doc, since the last three lines put saved values
// into it. A key absent from the file takes the default given in its call.
void FluxoNFe::LeIni() {
  const TKvIniMemoria i = leIniNFe();
  ConfiguracaoNFe& c = Config;
  const QString e = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  c.ProxyHost = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Host"), QString());
  c.ProxyPorta = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Porta"), QString());
  c.ProxyUsuario = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("User"), QString());
  // Undone with the same key file that SalvarConfiguracaoIni protects it with; changing the key
  // file on one side only would make the stored password unreadable.
  c.ProxySenha = DesprotegeTexto(i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Pass"), QString()),
                                 ArquivoChaveCredenciais());
  c.MargemDireita = MargemDanfeGuardada(i.ReadString(QStringLiteral("danfe"), QStringLiteral("margemdireitanfe"), QStringLiteral("0")));
  c.MargemEsquerda =
      MargemDanfeGuardada(i.ReadString(QStringLiteral("danfe"), QStringLiteral("margemesquerdanfe"), QStringLiteral("0")));
  c.VersaoSchemas = i.ReadString(e, QStringLiteral("versaoschemas"), QString());
  c.DescResumida = i.ReadBool(e, QStringLiteral("descricaoresumidananota"), false);
  c.VendaVeiculos = i.ReadBool(e, QStringLiteral("usarcamposespecificosveiculos"), false);
  c.GerarPrevia = i.ReadBool(e, QStringLiteral("gerarprevianfe"), false);
  c.InforDuplicata = i.ReadBool(e, QStringLiteral("informarnumeroduplicata"), false);
  const CasasDanfe casas = CasasDanfeDaEmpresa(i, e);
  c.CasasQtde = casas.Qtde;
  c.CasasVenda = casas.Venda;
  c.AjustarAut = i.ReadBool(e, QStringLiteral("AjustarAut"), false);
  // The waits and the number of attempts stay as text, as typed; LerConfiguracao checks that they
  // are numbers when it hands them to the component.
  c.Aguardar = i.ReadString(e, QStringLiteral("Aguardar"), QStringLiteral("0"));
  c.Tentativas = i.ReadString(e, QStringLiteral("Tentativas"), QStringLiteral("5"));
  c.Intervalo = i.ReadString(e, QStringLiteral("Intervalo"), QStringLiteral("0"));
  c.Visualizar = i.ReadBool(e, QStringLiteral("Visualizar"), false);
  c.EnviaNumPedido = i.ReadBool(e, QStringLiteral("envianumpedido"), false);
  c.TranspQtdeNaoAuto = i.ReadBool(e, QStringLiteral("naopreencherqtdetransportadora"), false);
  // These three boxes are saved from Doc, not from Config, so changing only the Config copy would
  // not reach the file.
  Doc.CkDescResumida = c.DescResumida;
  Doc.CkVendaVeiculos = c.VendaVeiculos;
  Doc.CknumPedido = c.EnviaNumPedido;
}

QStringList FluxoNFe::LeitoresXmlGuardados(const QString& empresa) const {
  if (empresa.trimmed().isEmpty()) return {};
  // Empty parts are dropped, so an empty value gives an empty list and not one blank reader;
  // "A;;B" gives two entries.
  return leIniNFe().ReadString(empresa, QStringLiteral("autorizadosxml"), QString()).split(u';', Qt::SkipEmptyParts);
}

// The list in Doc replaces the stored one whole, and an empty list clears it. A failed write is
// only logged, with no message to the user, unlike in SalvarConfiguracaoIni.
void FluxoNFe::GuardaLeitoresXml() {
  const QString e = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  if (e.trimmed().isEmpty()) return;
  TKvIniMemoria i = leIniNFe();
  i.WriteString(e, QStringLiteral("autorizadosxml"), Doc.LboxCpjCnpjAutXml.join(u';'));
  QString erro;
  if (!i.GravaArquivo(ArquivoIniNFe(), &erro))
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"),
             QStringLiteral("Lista de autorizados ao XML não gravada em ") + ArquivoIniNFe() + QStringLiteral(": ") +
                 erro);
}

bool FluxoNFe::SalvarConfiguracaoIni() {
  TKvIniMemoria i = leIniNFe();
  const ConfiguracaoNFe& c = Config;
  i.WriteBool(QStringLiteral("Geral"), QStringLiteral("Salvar"), true);
  // PathLogs is not read back by LeIni; LerConfiguracao sets it from the program folder.
  i.WriteString(QStringLiteral("Geral"), QStringLiteral("PathSalvar"), c.PathLogs);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Host"), c.ProxyHost);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Porta"), c.ProxyPorta);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("User"), c.ProxyUsuario);
  // The proxy's password protected under the installation's key, never in clear.
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Pass"),
                c.ProxySenha.isEmpty() ? QString() : ProtegeTexto(c.ProxySenha, ArquivoChaveCredenciais()));
  i.WriteString(QStringLiteral("danfe"), QStringLiteral("margemdireitanfe"), TextoMargemDanfe(c.MargemDireita));
  i.WriteString(QStringLiteral("danfe"), QStringLiteral("margemesquerdanfe"), TextoMargemDanfe(c.MargemEsquerda));
  const QString e = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  // Without a company name there is no section to write to, so only the shared sections are saved.
  if (!e.trimmed().isEmpty()) {
    i.WriteString(e, QStringLiteral("versaoschemas"), QStringLiteral("4.00"));
    i.WriteBool(e, QStringLiteral("descricaoresumidananota"), Doc.CkDescResumida);
    i.WriteBool(e, QStringLiteral("usarcamposespecificosveiculos"), Doc.CkVendaVeiculos);
    i.WriteBool(e, QStringLiteral("gerarprevianfe"), c.GerarPrevia);
    i.WriteBool(e, QStringLiteral("informarnumeroduplicata"), c.InforDuplicata);
    // Only the lower bounds are applied here, so a sale value of 1 is written as 2; the upper
    // bound is applied on reading, by CasasDanfeDaEmpresa.
    i.WriteInteger(e, QStringLiteral("casasqtde"), std::max(0, c.CasasQtde));
    i.WriteInteger(e, QStringLiteral("casasvenda"), std::max(2, c.CasasVenda));
    i.WriteBool(e, QStringLiteral("AjustarAut"), c.AjustarAut);
    i.WriteString(e, QStringLiteral("Aguardar"), c.Aguardar.trimmed());
    i.WriteString(e, QStringLiteral("Tentativas"), c.Tentativas.trimmed());
    i.WriteString(e, QStringLiteral("Intervalo"), c.Intervalo.trimmed());
    i.WriteBool(e, QStringLiteral("Visualizar"), c.Visualizar);
    i.WriteBool(e, QStringLiteral("envianumpedido"), Doc.CknumPedido);
    i.WriteBool(e, QStringLiteral("naopreencherqtdetransportadora"), c.TranspQtdeNaoAuto);
    // A copy of the issuer as shown. LeIni does not read it back: the screen takes the issuer from
    // the company's row, in leEmitente.
    const std::pair<const char*, QString> emitente[] = {
        {"CNPJ", Doc.edtEmitCNPJ},         {"IE", Doc.edtEmitIE},           {"RazaoSocial", Doc.edtEmitRazao},
        {"Fantasia", Doc.edtEmitFantasia}, {"Fone", Doc.edtEmitFone},       {"CEP", Doc.edtEmitCEP},
        {"Logradouro", Doc.edtEmitLogradouro}, {"Numero", Doc.edtEmitNumero}, {"Complemento", Doc.edtEmitComp},
        {"Bairro", Doc.edtEmitBairro},     {"CodCidade", Doc.edtEmitCodCidade}, {"Cidade", Doc.edtEmitCidade},
        {"UF", Doc.edtEmitUF}};
    for (const auto& [chave, valor] : emitente) i.WriteString(e, QLatin1String(chave), valor);
  }
  // Only these keys change: the server line and everything else of the file stay,
  // and a failed write leaves the old file whole.
  QString erro;
  if (i.GravaArquivo(ArquivoIniNFe(), &erro)) return true;
  Mensagem(Msg(QStringLiteral(", não foi possível gravar a configuração em ") + ArquivoIniNFe() +
               QStringLiteral(": ") + erro + QStringLiteral(" !!!")),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  return false;
}

// Copies the margins and decimals out of Config, so it has to run after LeIni; a later change to
// Config does not reach the DANFE until this runs again.
void FluxoNFe::ConfigurarComponenteNFe() {
  TConfiguracoesNFe* cfg = nfe_->Configuracoes();
  // Replaces whatever versaoschemas LeIni found. This text, ve400 and the schema folder below name
  // the same layout and have to change together.
  Config.VersaoSchemas = QStringLiteral("4.00");
  cfg->Geral()->VersaoDF = ve400;
  cfg->Geral()->SetModeloDF(moNFe);
  cfg->Arquivos()->SetPathSchemas(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")));
  // The portrait or landscape DANFE with the settings' margins, decimals and logo;
  // the item's GTIN printed.
  nfe_->DANFE = danfe_.get();
  // danfe_ owns the printer and the component points to the same object, so options set here apply
  // to what the component prints.
  OpcoesDanfeNFe& o = danfe_->Opcoes;
  // Only 1 means landscape; 0, the default of leEmitente, and other values print portrait.
  o.Paisagem = Estado.TipoDanfe == 1;
  o.MargemDireita = Config.MargemDireita;
  o.MargemEsquerda = Config.MargemEsquerda;
  o.CasasQtde = Config.CasasQtde;
  o.CasasVenda = Config.CasasVenda;
  o.ImprimeEan = true;
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  o.Logo = ArquivoLogoDanfe(empresa);
}

// The order matters: Config must be loaded before it is copied, and the company's certificate
// settings must be in nfe_ before the certificate is read. ReleCrt fetches the CRT again, so a
// change made in the register since the movement was opened is taken.
void FluxoNFe::LerConfiguracao() {
  LeIni();
  ReleCrt();
  TConfiguracoesNFe* cfg = nfe_->Configuracoes();
  // The environment, the answers shown, the layout.
  cfg->WebServices()->Ambiente = Estado.Ambiente == 0 ? taProducao : taHomologacao;
  cfg->WebServices()->Visualizar = Config.Visualizar;
  cfg->WebServices()->SetProxyHost(Config.ProxyHost);
  cfg->WebServices()->SetProxyPort(Config.ProxyPorta);
  cfg->WebServices()->SetProxyUser(Config.ProxyUsuario);
  cfg->WebServices()->SetProxyPass(Config.ProxySenha);
  ConfigurarComponenteNFe();
  // The folders of the exchanged files and the emission form.
  Config.PathLogs = CaminhoPrograma(QStringLiteral("\\nfe"));
  QDir().mkpath(Config.PathLogs);
  bool ok = false;
  // The form is stored from zero and the component's codes start at one: stored 0 gives "1",
  // normal emission, and stored 4 gives "5". A code the conversion does not know falls back to
  // normal.
  const TdfeTipoEmissao forma = StrToTpEmis(ok, QString::number(Estado.FormaEmissao + 1));
  cfg->Geral()->FormaEmissao = ok ? forma : teNormal;
  cfg->Arquivos()->PathNFe = Config.PathLogs;
  cfg->Arquivos()->PathEvento = Config.PathLogs;
  cfg->Arquivos()->PathInu = Config.PathLogs;
  cfg->Arquivos()->SetPathSalvar(Config.PathLogs);
  // The deployment's services table and trusted authorities, where it gives them.
  if (!ImplantacaoNFCe.ServicosNFCe.isEmpty()) cfg->Arquivos()->SetIniServicos(ImplantacaoNFCe.ServicosNFCe);
  if (!ImplantacaoNFCe.ArquivoCANFCe.isEmpty()) cfg->WebServices()->SetArquivoCA(ImplantacaoNFCe.ArquivoCANFCe);
  // Comes after the deployment's table is set above, so that the loading can take it into account.
  cfg->WebServices()->CarregarServicos();
  nfe_->CarregarTabelaServicos(false);
  // The company's certificate and NF-e settings.
  certificado::CarregarConfiguracaoNFe(Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa, *nfe_, rede_);
  // The waits of the authorisation's result: a field that is no number takes the
  // component's value back.
  cfg->WebServices()->AjustaAguardaConsultaRet = Config.AjustarAut;
  // Shared by both waits and read only where EsperaMilissegundos has accepted the text.
  unsigned ms = 0;
  if (EsperaMilissegundos(Config.Aguardar, &ms)) cfg->WebServices()->AguardarConsultaRet = ms;
  else Config.Aguardar = QString::number(cfg->WebServices()->AguardarConsultaRet);
  const std::optional<qint64> tentativas = InteiroDoTexto(Config.Tentativas);
  // The range is checked before narrowing to int: 3000000000 is a valid qint64 but does not fit,
  // so it is treated like text that is no number and the field shows the component's value.
  if (tentativas && *tentativas >= std::numeric_limits<int>::min() && *tentativas <= std::numeric_limits<int>::max())
    cfg->WebServices()->SetTentativas(int(*tentativas));
  else Config.Tentativas = QString::number(cfg->WebServices()->Tentativas());
  if (EsperaMilissegundos(Config.Intervalo, &ms)) cfg->WebServices()->SetIntervaloTentativas(ms);
  else Config.Intervalo = QString::number(cfg->WebServices()->IntervaloTentativas());
  // The certificate's label, and a warning of one near its end.
  DadosCertificado.clear();
  // Reading the certificate may throw. The error text then becomes the label, and the rest of the
  // settings are still applied.
  try {
    TDFeSSL* ssl = nfe_->SSL();
    const QDate validade = ssl->CertDataVenc().date();
    // Without a valid expiry date the label stays empty and no warning is given.
    if (validade.isValid()) {
      DadosCertificado =
          nfcetela::TextoCertificado(ssl->CertRazaoSocial(), ssl->CertNumeroSerie(), ssl->CertIssuerName(), validade);
      if (nfcetela::CertificadoVencendo(validade, QDate::currentDate())) {
        const QString aviso = nfcetela::AvisoVencimentoCertificado(Apelido(), validade);
        // In these modes the warning goes to the log, so no message box waits for an answer.
        if (Orientada || sessao_.Config.poyntativo)
          GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFCe Contingência LerConfiguração"), aviso);
        else Mensagem(aviso, QStringLiteral("Atenção"), QStringLiteral("OK"));
      }
    }
  } catch (const std::exception& e) {
    DadosCertificado = QString::fromUtf8(e.what());
  }
  cfg->Certificados()->VerificarValidade = true;
  // The technical responsible's code of the issuer's state.
  QString id, codigo, inicio, modelos;
  // Fills the four texts through its reference parameters. The state comes from the issuer, so
  // leEmitente must have filled edtEmitUF.
  LerCsrtEstado(Doc.edtEmitUF, id, codigo, false, inicio, modelos);
  Estado.IdCsrt = id;
  Estado.Csrt = codigo;
  Estado.ModelosCsrt = modelos;
  Estado.InicioCsrt = inicio;
  // Cleared first, so that a code set for another issuer does not remain when the conditions below
  // fail.
  cfg->RespTec()->IdCSRT = 0;
  cfg->RespTec()->CSRT.clear();
  const QDate desde = QDate::fromString(inicio.left(10), QStringLiteral("dd/MM/yyyy"));
  const QDate hoje = QDate::fromString(AgoraServidor(rede_).DataTexto, QStringLiteral("dd/MM/yyyy"));
  // The code is used only with a valid start date that has been reached, an id, and model 55 among
  // the models. Today comes from the server's clock, not the workstation's; if that date cannot be
  // read, the start date alone is enough.
  if (desde.isValid() && (!hoje.isValid() || desde <= hoje) && !id.isEmpty() && modelos.contains(QLatin1String("55"))) {
    cfg->RespTec()->IdCSRT = id.toInt();
    cfg->RespTec()->CSRT = codigo;
  }
  CarregarLocaisRetiradaEntrega();
}

// Takes all four numbers or none: Config is untouched until the whole page is accepted, and on
// refusal CampoRecusado tells which field failed. It must run before SalvarConfig, which stores
// what Config holds.
bool FluxoNFe::LeNumerosDanfe(const NumerosDanfe& d) {
  CampoRecusado.clear();
  std::vector<double> v;
  QString recusa;
  if (!nfcetela::LeNumerosDaPagina(
          {{d.MargemDireita, "EdtMargemDireita", "Margem direita", LimitesMargemDanfe()},
           {d.MargemEsquerda, "EdtMargemEsquerda", "Margem esquerda", LimitesMargemDanfe()},
           {d.CasasQtde, "EdtCasasDecimaisQTDE", "Casas decimais da quantidade", nfcetela::LimitesCasasDanfe()},
           {d.CasasVenda, "EdtCasasDecimaisVLVenda", "Casas decimais do valor de venda", nfcetela::LimitesCasasDanfe()}},
          Apelido(), &v, &CampoRecusado, &recusa)) {
    Mensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  // The positions in v follow the order of the rows passed above, so reordering those means
  // reordering these.
  Config.MargemDireita = v[0];
  Config.MargemEsquerda = v[1];
  Config.CasasQtde = std::max(0, int(v[2]));
  // The cast drops any fraction, and a value below 2 is raised to 2, the same minimum used on
  // reading.
  Config.CasasVenda = std::max(2, int(v[3]));
  return true;
}

bool FluxoNFe::SalvarConfig() {
  CampoRecusado.clear();
  // A form that is not accepted goes back to 0, normal emission, and the save stops before
  // anything is written.
  if (!FormaEmissaoAceita(Estado.FormaEmissao)) {
    Mensagem(Msg(QString::fromUtf8(MensagemFormaEmissao)), QStringLiteral("Atenção"), QStringLiteral("OK"));
    Estado.FormaEmissao = 0;
    return false;
  }
  // Stored 4 is emission code 5, which needs a reason and a date and time; these are checked
  // against the server's clock before anything is stored.
  if (Estado.FormaEmissao == 4) {
    const QDateTime agora = QDateTime::fromString(AgoraServidor(rede_).DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString recusa = RecusaContingenciaFSDA(Doc.EdtMotivoContingencia, Doc.EdtDataHoraContingencia, agora);
    if (!recusa.isEmpty()) {
      CampoRecusado = Doc.EdtMotivoContingencia.trimmed().isEmpty() ? QStringLiteral("EdtMotivoContingencia")
                                                                    : QStringLiteral("EdtDataHoraContingencia");
      Mensagem(Msg(recusa), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
      return false;
    }
  }
  GravaTransporte();
  LeTransporte();
  // Must come before LerConfiguracao, whose LeIni would overwrite the user's changes with the old
  // file. The result is kept because the reload runs either way: after a failed write, Config
  // returns to what the file holds and the caller gets false.
  const bool gravou = SalvarConfiguracaoIni();
  LerConfiguracao();
  return gravou;
}

}  // namespace nfetela
