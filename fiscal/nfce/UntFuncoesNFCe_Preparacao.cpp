// Preparation of an NFC-e: the issuer, the recipient, the sale header, and the
// component set up from the company's settings.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/CasasDecimais.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvIniMemoria.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfce {

QStringList ParteDaEmpresaNFCe(TZConnection* Rede, const QString& Tabela, const QString& Campos, const QString& Nome,
                               const QString& Empresa, const QString& Chave) {
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select ") + Campos + QStringLiteral(" from ") + Tabela +
                                  QStringLiteral(" where ") + Chave + QStringLiteral("=:nome") + EmpresaPrimeiroSql(),
                              {{QStringLiteral("nome"), Nome}, {QStringLiteral("empresa"), Empresa}}) ||
      q.IsEmpty())
    return {};
  QStringList l;
  for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
  return l;
}

namespace {

QString limpa(const QString& t) { return LimpaCaracteresEspeciais(t.trimmed()); }

// A secret column: encrypted values (with their prefix) are opened through the
// shop's secret store; plain values of older versions are read as they are.
QString segredo(TZConnection* Rede, const QString& v) { return LeSegredo(Rede, v); }

}  // namespace

void ContextoNFCe::preencheDestinatario(const QStringList& c, const QStringList& nomes, bool fornecedor) {
  auto v = [&](const char* nome) { return c.value(nomes.indexOf(QLatin1String(nome))).trimmed(); };
  Destinatario& d = Prep.Dest;
  const QString fantasia = v("fantasia");
  const int e = fantasia.indexOf(u'&');
  d.Busca = e >= 0 ? fantasia.left(e) + u'%' + fantasia.mid(e + 1, 200) : fantasia;
  d.Nome = limpa(v("nome"));
  d.Fantasia = fantasia;
  d.Cnpj = v("cgc");
  d.Cpf = v("cpf");
  d.Cep = v("cep");
  d.Endereco = limpa(nfcetela::LogradouroDestinatario(v("logradouro"), v("endereco")));
  d.Numero = limpa(v("numero"));
  d.Bairro = limpa(v("bairro"));
  d.Cidade = limpa(v("cidade"));
  d.Uf = v("uf");
  d.Telefone = v("fonecomercial");
  d.Ie = v("InscricaoEstadual");
  d.CodigoMunicipio = CodigoMunicipio(d.Uf, d.Cidade).toInt();
  d.Pais = fornecedor ? MaiusculoSemAspas(limpa(v("pais"))) : limpa(v("pais"));
  d.Email = v("email");
  d.Atividade = v("atividade");
}

// The IBGE code of a city of a state, read on this context's connection.
QString ContextoNFCe::CodigoMunicipio(const QString& uf, const QString& cidade) {
  const QString estado = CodigoEstadoIbge(uf);
  if (estado.isEmpty()) return {};
  return valor(QStringLiteral("select cidadecodigo from cidade where cidadecodigo like %1 and cidade=%2 limit 0,1")
                   .arg(EntreAspas(estado + u'%'), EntreAspas(cidade)));
}

// The company's certificate into the component, as the certificate settings
// load it (fiscal/nfce/CertificadoDigitalRegras.h).
void ContextoNFCe::CarregaCertificado(const QString& RecnoEmpresa) {
  certificado::CarregaCertificadoComponente(rede(), RecnoEmpresa, KvNFCe());
}

QString ContextoNFCe::clienteDocumento(const QString& empresa, const QString& numero, const QString& tabela) {
  return valor(QStringLiteral("select cliente from %1 where empresa=%2 and numero=%3")
                   .arg(tabela, EntreAspas(empresa), EntreAspas(numero)));
}

void ContextoNFCe::PreparaNFCe(const QString& Empresa, const QString& Numero, const VendaNFCe& VendaDada) {
  // Without a till session the program's serves.
  const VendaNFCe Venda = comSessao(VendaDada);
  const SessaoCaixa& sessao = *Venda.Sessao;
  const ConfiguracaoCaixa& opcoes = sessao.Config;
  const QString tabela = tabelaDe(Numero);
  Prep.PastaNFe = CaminhoPrograma(QStringLiteral("\\nfe"));
  Prep.Layout = QStringLiteral("4.00");
  Prep.FreteRateado = -1;

  // Issuer.
  const QStringList e = linha(QStringLiteral("select cnpj,fantasia,InscricaoEstadual,RazaoSocial,Cidade,SiglaEstado,"
                                             "Endereco,numero,complemento,bairro,cep,telefone,recno,SpedContadorCnpj,"
                                             "SpedContadorCpf from empresa where descricao=") +
                              EntreAspas(Empresa));
  if (!e.isEmpty()) {
    Prep.RecnoEmpresa = e.value(12);
    Prep.Contadores.clear();
    const QString contador = SoNumeros(PrimeiroPreenchido(e.value(13), e.value(14)));
    if (!contador.isEmpty()) Prep.Contadores << contador;
    Emitente& m = Prep.Emit;
    m.Cnpj = SoNumeros(e.value(0));
    m.Fantasia = limpa(e.value(1));
    m.Ie = SoNumeros(e.value(2), 20).trimmed();
    m.RazaoSocial = limpa(e.value(3));
    m.Cidade = limpa(e.value(4));
    m.Uf = e.value(5).trimmed().toUpper();
    m.Endereco = limpa(e.value(6));
    m.Numero = limpa(e.value(7));
    m.Complemento = limpa(e.value(8));
    m.Bairro = limpa(e.value(9));
    m.Cep = SoNumeros(e.value(10));
    m.Telefone = e.value(11).trimmed();
    m.CodigoMunicipio = CodigoMunicipio(m.Uf, e.value(4).trimmed()).toInt();
  }

  // Recipient: the supplier of an entry, else the customer of the document. The
  // unattended callers have no till customer: the document's own customer serves.
  Prep.Dest = Destinatario();
  const QString prefixo = Numero.left(2).toUpper();
  const bool fornecedor = QStringList{"FR", "DF", "CP", "EI", "CC"}.contains(prefixo);
  const QString clienteDoc = clienteDocumento(Empresa, Numero, tabela);
  // The till's default client stands for no customer: neither its register row
  // nor its name is the note's recipient.
  const QString tabelaConfig = sessao.TabelaMaquina(QStringLiteral("configgrl"));
  const auto identificado = [&](const QString& cliente) {
    return ClienteSemIdentificacao(local(), tabelaConfig, cliente) ? QString() : cliente;
  };
  bool achou = false;
  if (fornecedor) {
    const QString campos = QStringLiteral(
        "cgc,cpf,nome,fantasia,fonecomercial,cep,cidade,numero,bairro,atividade,uf,"
        "endereco,InscricaoEstadual,pais,email");
    const QStringList c = ParteDaEmpresaNFCe(rede(), QStringLiteral("fornec"), campos, clienteDoc, Empresa);
    if ((achou = !c.isEmpty())) preencheDestinatario(c, campos.split(u','), true);
  } else if (Venda.CpfConsumidor.trimmed().isEmpty()) {
    const QString nome =
        identificado((Ger.Interativo && !Venda.ClienteCaixa.isEmpty()) ? Venda.ClienteCaixa : clienteDoc);
    const QString campos = QStringLiteral(
        "pais,cgc,cpf,nome,fantasia,fonecomercial,cep,cidade,bairro,uf,numero,"
        "endereco,atividade,InscricaoEstadual,email,logradouro");
    const QStringList c =
        nome.isEmpty()
            ? QStringList()
            : ParteDaEmpresaNFCe(rede(), QStringLiteral("cliente"), campos, nome, Empresa);
    if ((achou = !c.isEmpty())) preencheDestinatario(c, campos.split(u','), false);
  }
  static const QString sistemasCaixa =
      QStringLiteral("Mercado,Pet,Frente de Caixa,Temeri,Virir,Oficina,Durudud,Brisvel");
  const QString sistema = sistemaAtivo(Venda);
  // The workstation's sale header holds the customer at the till now: only the
  // till's own issue (the generation, given the till's session) takes it. An
  // unattended issue (the contingency batch, a payment terminal's request) and a
  // routine on a stored document without a session (the contingency and
  // background re-sends, the cancellation, the voiding, the status query) are of
  // a sale stored before, which keeps its own recipient; the screen's build
  // sends the recipient its load gave (a re-send's, in the till's session too,
  // is the stored sale's).
  if (VendaDada.Sessao && !Venda.Automatica && !Venda.RecipienteDaTela && !sistema.isEmpty() &&
      sistemasCaixa.contains(sistema) &&
      ((!fornecedor) || (fornecedor && !achou))) {
    const QStringList b = kvschema::Linha(
        local(), QStringLiteral("select cpf,cliente from ") + sessao.TabelaMaquina(QStringLiteral("cfbalcao")));
    const QString cpf = PrimeiroPreenchido(Venda.CpfConsumidor, b.value(0));
    if (!cpf.trimmed().isEmpty()) {
      Prep.Dest.Cpf = cpf.trimmed();
      Prep.Dest.Cnpj.clear();
      Prep.Dest.Nome = PrimeiroPreenchido(Venda.NomeConsumidor, identificado(Venda.ClienteCaixa),
                                          identificado(b.value(1)), Prep.Dest.Nome);
      Prep.Dest.Fantasia =
          PrimeiroPreenchido(identificado(Venda.ClienteCaixa), identificado(b.value(1)), Prep.Dest.Fantasia);
      ExecutaSql(QStringLiteral("update %1 set destinatario=%2 where numero=%3 and empresa=%4")
                     .arg(tabela, EntreAspas(SoNumeros(cpf)), EntreAspas(Numero), EntreAspas(Empresa)),
                 rede());
    }
  }

  // Weights of the transport group, on this workstation's transport work table.
  // A line in a related unit (a box of 12) is one volume a box and weighs the
  // stocked units it holds.
  double qtde = 0, bruto = 0, liquido = 0;
  for (const QVariantList& i :
       LinhasValores(rede(), QString(QStringLiteral("select codigo,descricao,qtde,unidade,empresa,qtderelacionada from "
                                                    "%1det where numero=%2 and empresa=%3 and tipo<>'R'") +
                                     nfce::ForaDaTroca())
                                 .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)))) {
    const double q = i.value(2).toDouble();
    const double unidades = q * (i.value(5).toDouble() > 0 ? i.value(5).toDouble() : 1);
    const QVariantList p = LinhaValores(rede(), QStringLiteral("select pesoliquido,peso,codigo from estoque where "
                                                               "empresa=%1 and codigo=%2")
                                                    .arg(EntreAspas(Empresa), EntreAspas(i.value(0).toString())));
    if (!p.isEmpty()) {
      bruto += unidades * p.value(1).toDouble();
      liquido += unidades * p.value(0).toDouble();
    } else {
      bruto += unidades;
    }
    qtde += q;
  }
  // The work row belongs to the workstation's screen and till: a context of its
  // own (a background issue) leaves it to them. The volume is the whole units
  // of the quantities on their places (0,3 + 2,3 + 0,4 are 3, not the 2 of
  // 2,9999999999999996).
  if (!maquinaDe(Venda).isEmpty() && !proprio())
    ExecutaSql(QStringLiteral("update dadosnf%1 set transqtde=%2,transpesobruto=%3,TransPesoLiquido=%4")
                   .arg(maquinaDe(Venda), NumeroSql(std::trunc(NasCasas(qtde, CasasQuantidade))),
                        NumeroSql(bruto), NumeroSql(liquido)),
               local());

  // Sale header.
  auto leCabecalho = [&] {
    return linha(
        QStringLiteral("select recno,empresa,data,numero,natureza,nf,emissao,observacao,acrescimototal,maquina,"
                       "importacao,modelo,vendedor,destinatario, cNF from %1 where numero=%2 and empresa=%3")
            .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)));
  };
  QStringList h = leCabecalho();
  Cabecalho& c = Prep.Cab;
  c = Cabecalho();
  c.Modelo = h.value(11).trimmed();
  if (!h.value(6).trimmed().isEmpty()) {
    c.EmissaoDataHora = h.value(6).trimmed();
    c.Emissao = c.EmissaoDataHora.left(10);
  } else {
    c.EmissaoDataHora = agoraServidor();
    c.Emissao = c.EmissaoDataHora.left(10);
  }
  Prep.Observacoes.clear();
  c.Destinatario = h.value(13).trimmed();
  if (!h.value(7).trimmed().isEmpty()) Prep.Observacoes << h.value(7).trimmed();
  if (opcoes.nfeexibirvendedorobs && !h.value(12).trimmed().isEmpty())
    Prep.Observacoes << QStringLiteral("Vendedor:") + h.value(12).trimmed() + QStringLiteral(" Tel:") +
                            ParteDaEmpresaNFCe(rede(), QStringLiteral("vendedor"), QStringLiteral("fonecomercial"),
                                               h.value(12).trimmed(), Empresa, QStringLiteral("nome"))
                                .value(0);
  const LinhaDanfe d = linhaDanfe(Empresa, Numero);
  // The register's note number (a text column the program writes with digits).
  const std::optional<qint64> nfRegistro = InteiroDoTexto(d.NotaFiscal);
  if (d.existe() && nfRegistro && CompletaZeros(*nfRegistro, 6) != h.value(5).trimmed()) {
    ExecutaSql(QStringLiteral("update %1 set nf=%2 where empresa =%3 and numero=%4")
                   .arg(tabela, EntreAspas(CompletaZeros(*nfRegistro, 6)), EntreAspas(Empresa), EntreAspas(Numero)),
               rede());
    h = leCabecalho();
  }
  c.Recno = h.value(0);
  const QVariantList valores = LinhaValores(
      rede(), QStringLiteral("select acrescimototal,importacao from %1 where numero=%2 and empresa=%3")
                  .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)));
  c.Acrescimo = ArredondaDuasCasas(valores.value(0).toDouble());
  c.Importacao = ArredondaDuasCasas(valores.value(1).toDouble());
  c.Nf = h.value(5).trimmed();
  c.Cnf = QString::number(
      CodigoNumericoDaNota(InteiroDoTexto(h.value(14)).value_or(0), InteiroDoTexto(c.Nf).value_or(0)));
  c.Natureza = h.value(4).trimmed();
  c.Maquina = h.value(9).trimmed();
  if (c.Destinatario.size() > 0 && Prep.Dest.Cpf.isEmpty() && Prep.Dest.Cnpj.isEmpty())
    Prep.Dest.Cpf = SoNumeros(c.Destinatario);

  LeConfigFiscalNFCe(Empresa);

  // Component set-up.
  TKvNFe& nfe = KvNFCe();
  TConfiguracoesNFe* cfg = nfe.Configuracoes();
  TKvNFeDANFCe& danfe = DanfeNFCe();
  cfg->Geral()->SetModeloDF(moNFCe);
  cfg->Geral()->VersaoDF = ve400;
  cfg->Geral()->VersaoQRCode = veqr200;
  cfg->Geral()->SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
  cfg->WebServices()->QuebradeLinha = QStringLiteral("|");
  danfe.ImprimeItens = opcoes.nfceexibiritens;
  danfe.ItemUmaLinha = opcoes.nfceimpitemumalinha;
  cfg->Arquivos()->SetPathSchemas(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")));
  {
    TKvIniMemoria i;
    i.LeArquivo(ArquivoIniPrograma());
    danfe.LarguraBobina = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("largurapagina"), 280);
    danfe.MargemDireita = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("margemdireita"), 0);
    danfe.MargemEsquerda = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("margemesquerda"), -1);
    Prep.DescricaoResumida = i.ReadBool(Empresa, QStringLiteral("descricaoresumidananota"), false);
    Prep.CamposVeiculos = i.ReadBool(Empresa, QStringLiteral("usarcamposespecificosveiculos"), false);
    Prep.EnviaNumPedido = i.ReadBool(Empresa, QStringLiteral("envianumpedido"), false);
    danfe.CasasQtde = std::max(0, i.ReadInteger(Empresa, QStringLiteral("casasqtde"), 0));
    danfe.CasasVenda = std::max(2, i.ReadInteger(Empresa, QStringLiteral("casasvenda"), 2));
    cfg->WebServices()->Ambiente = ConfigNFCe.Ambiente == 0 ? taProducao : taHomologacao;
    cfg->WebServices()->Visualizar = i.ReadBool(Empresa, QStringLiteral("Visualizar"), false);
  }
  // The note's date-times and their offset in the same zone as its emission time.
  cfg->WebServices()->TimeZoneConf.Assign(fusoConfigurado());
  bool ok = false;
  danfe.TipoImpressao = StrToTpImp(ok, QString::number(ConfigNFCe.TipoDanfe + 1));
  if (!ok) danfe.TipoImpressao = tiNFCe;
  const QString logo = ArquivoLogoDanfe(Empresa);
  danfe.Logo = QFileInfo::exists(logo) ? logo : QString();
  cfg->Geral()->FormaEmissao = StrToTpEmis(ok, QString::number(ConfigNFCe.FormaEmissao + 1));
  if (!ok) cfg->Geral()->FormaEmissao = teNormal;
  const QString pasta = !subpasta_.isEmpty()                    ? CaminhoPrograma(u'\\' + pastaTrabalho())
                        : (opcoes.poyntativo || Ger.Interativo) ? CaminhoPrograma(QStringLiteral("\\nfe\\autotemp"))
                                                                : Prep.PastaNFe;
  QDir().mkpath(pasta);
  cfg->Arquivos()->PathEvento = pasta;
  cfg->Arquivos()->PathInu = pasta;
  cfg->Arquivos()->PathNFe = pasta;
  cfg->Arquivos()->SetPathSalvar(pasta);
  if (!Prep.Emit.Uf.isEmpty()) cfg->WebServices()->SetUF(Prep.Emit.Uf);
  if (!ImplantacaoNFCe.ServicosNFCe.isEmpty()) cfg->Arquivos()->SetIniServicos(ImplantacaoNFCe.ServicosNFCe);
  // The addresses are read again for each note: the table in use is the one configured now.
  cfg->WebServices()->CarregarServicos();
  KvNFCe().CarregarTabelaServicos(false);
  if (!ImplantacaoNFCe.ArquivoCANFCe.isEmpty()) cfg->WebServices()->SetArquivoCA(ImplantacaoNFCe.ArquivoCANFCe);

  CarregaCertificado(Prep.RecnoEmpresa);
  const QStringList csc =
      linha(QStringLiteral("select NfceToken,NfceCSC from empresa where descricao=") + EntreAspas(Empresa));
  cfg->Geral()->SetIdCSC(csc.value(0).trimmed());
  cfg->Geral()->SetCSC(segredo(rede(), csc.value(1)));

  // Certificate expiry.
  try {
    const QDateTime venc = nfe.SSL()->CertDataVenc();
    if (nfcetela::CertificadoVencendo(venc.date(), QDate::currentDate()) && !opcoes.poyntativo && Ger.Interativo)
      avisa(nfcetela::AvisoVencimentoCertificado(usuarioDe(Venda), venc.date()));
  } catch (...) {
  }
  cfg->Certificados()->VerificarValidade = true;

  // Technical responsible's code of the state.
  QString id, codigo, validade, modelos;
  LerCsrtEstado(Prep.Emit.Uf, id, codigo, false, validade, modelos);
  Prep.InicioCsrt = validade;
  cfg->RespTec()->IdCSRT = 0;
  cfg->RespTec()->CSRT.clear();
  const QDate inicio = QDate::fromString(validade.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!validade.isEmpty() && (!inicio.isValid() || inicio <= RelogioDaLoja(rede()).date()) && !id.isEmpty() &&
      modelos.contains(QLatin1String("65"))) {
    cfg->RespTec()->IdCSRT = id.toInt();
    cfg->RespTec()->CSRT = codigo;
  }
}

}  // namespace nfce

using namespace nfce;

// The program's context's routines.
void PreparaNFCe(const QString& Empresa, const QString& Numero, const VendaNFCe& Venda) {
  ContextoPrograma().PreparaNFCe(Empresa, Numero, Venda);
}
