#pragma once
// The session of the movement documents screen: who works (the logged user and
// his rights), for which company, at which workstation, as which module and
// system, on which connections (SessaoCaixa, app/core/SessaoCaixa.h), with the
// settings the movement screen reads (ConfiguracaoMovimento) and the companies
// the user may see. Made once when the screen is created, from what the login
// and the settings loaded (SessaoMovimentoDoPrograma), or handed in by the
// caller (a test, a benchmark); the screen, its data module and the rules of the
// movement take it by const reference and read nothing of it from a global.
#include <QString>
#include <QStringList>

#include "app/core/SessaoCaixa.h"
#include "common/SessaoPrograma.h"

// The settings of the shop the movement screen and its data module read, each
// named as the option or column it comes from.
struct ConfiguracaoMovimento {
  // Network options (on/off).
  bool visiveldestinatario = false;       // the header's recipient column is shown
  bool movimentoexigirlote = false;       // a batch is required: the batch column shows
  bool Petitemfornecedor = false;         // the items' supplier column and filter
  bool UsoNaturezaProduto = false;        // the nature of operation comes from the product
  bool EstoqueIcmsSubstituicao = false;   // ICMS substitution kept in the product register
  bool estoquereducaoicmssubstituicao = false;
  bool movimentovendavalorfretenoproduto = false;
  bool movimentoordemservicokm = false, movimentoorcamentokm = false, movimentoordemservicoipi = false;
  bool compracalculavenda = false, incluirfornecedorvenda = false, compraalteraestoquefornecedor = false;
  bool movimentoativarextra1 = false, movimentoativarextra2 = false, movimentoativarextra3 = false;
  bool movimentoativarxpednitemped = false;
  bool vendaexibirmargemabaixo = false, movimentoitemjalancado = false, lancarvendakitproducao = false;
  bool metodocalculoicmssubstituicao = false;
  bool UnidadeRelacionada = false;  // related units are in use
  bool pedidoimprimeemissao = false;     // the notes of customer orders print the emission time
  bool notaa5letterlocalizacao = false;  // the A5 Letter note adds the product's location
  bool movimentoimprimaorcamentosempreco = false;  // the new quotation model prints no prices
  // The prefix of the firm's contract family (program INI, [Movimento]
  // PrefixoContratoFirma); empty: its entries are not offered.
  QString PrefixoContratoFirma;
  // The side windows of a movement: the product's price columns shown, the
  // hand-typed ICMS of an item and of its note, and the merge's joined items.
  bool VisivelPrecoVenda = false, VisivelPrecoRevenda = false, VisivelPrecoPromocao = false,
       VisivelPrecoPromocaoRevenda = false;
  bool editarbaseeicms = false, estoqueunirvendajuntaritensiguais = false;
  // Columns of the global settings.
  QString TituloVenda, TiTuloCompra, TituloOrcamento, TituloEntInterna, TituloPedido, TituloSaiInterna,
      TituloDevCliente, TituloDevFornecedor, TituloOrdemServico;
  QString TipoOrdenacao, TipoImpressao, TipoConversao;
  QString ImpressaoPadraoMovimento;  // the print button's choice
  QString AngolaNif;                 // the tax number's caption in Angola
  QString FormatoData;  // the date format of the header date ("dd/mm/yyyy" when empty)
  QString NomeMovimentoExtra1, NomeMovimentoExtra2, NomeMovimentoExtra3;
  double MultaAtraso = 0, JurosMora = 0;  // late fine and daily interest, in percent
  QString SimboloMoeda;
  QString Versao;  // the program's version text
  // The order names of the list and their columns ("[DATA] (data)" ...).
  QStringList CampoConversao;

  // What a document's header reads when it is begun, checked and posted.
  double DescontoMaximo = 0;       // the maximum discount, percent (0: none)
  int DiasReservaCancelar = 0;     // days after which a reservation expires
  int DiasAtrasoBloqueio = 0;      // days in arrears tolerated for a customer
  QString VendaClientePadrao, VendaMemo, ServicoMemo, OrcamentoMemo, PrePedidoMemo, PedidoMemo;
  QString VendaVendedor, CompraVendedor;  // the default sellers of a sale and of a purchase
  // The defaults of a document's receivables and of its payables.
  QString VendaCustoPrincipal, VendaCustoSecundario, VendaFormaPagamento, VendaContaCliente;
  QString CompraCustoPrincipal, CompraCustoSecundario, CompraFormaPagamento, CompraContaCliente;
  // The shop's own price formulas (sale and resale, promotion, resale promotion).
  QString FormulaCalculo, FormulaCalculoPro, FormulaCalculoProRev;
  QString modeloNfe;                      // the fiscal models a purchase's note may have ("" any)
  QString metodocustomedio;               // "Ponderada": the weighted average cost
  bool CustoMudaValor = false, metodocalculocustomedio = false, clientevendaobrigacadastro = false;
  bool estmovconsignacaopendente = false, estmovdataretornoobrigatorio = false;
  bool movnotafiscalalterafinanceiro = false;
  // The conversions of documents: those the global settings enable ("[source]
  // text"; empty: every one), a quotation made a service order keeping its
  // number, and ordering from the supplier what it lacks.
  QStringList Conversoes;
  bool NumeracaoSimilar = false, converterorcamentopedidofornecedor = false;

  // What the items read.
  bool EstoqueNegativo = false, estoquenegativoorcamentomovimento = false, EstoqueAvisoSaldo = false;
  bool saidainternaprecocusto = false, saidainternaprecovenda = false, cfopobrigatorio = false;
  bool movpermitevalorzerado = false, AbateDescontoComissao = false, compramudavalor = false;
  QString metodoaproximacao;  // "A" rounds the items' values to cents, else they are cut
  double IssPadrao = 0;       // the services' default ISS rate
  // The item entry, posting and stored-item effects besides.
  int DescartarDigitos = 0;  // leading characters dropped from a typed factory code
  bool NotaFiscalCodigoBarra = false, ultimoprecovenda = false, EstoqueAvisoAbaixoMinimo = false;
  bool petcomissionadoexige = false, obrigatoriolancarserial = false;
  double percentualdevolucaoconsignacao = 0;  // a return's limit, percent of the last sale (0: none)
  double PercentualMenorPreco = 0;            // the minimum price's margin over the cost, percent

  // The document title of the setting named (TituloVenda ...); empty for another name.
  QString Titulo(const QString& Setting) const;
};

struct SessaoMovimento {
  SessaoCaixa Base;  // the user, company, workstation, module, system, connections, rights
  ConfiguracaoMovimento Config;
  QStringList EmpresasVisiveis, EmpresasGrupo;

  const QString& Apelido() const { return Base.Login.Apelido; }
  bool TemDireito(const QString& Chave) const { return Base.Config.TemDireito(Chave); }
  const QString& Modulo() const { return Base.Modulo; }
  const QString& Sistema() const { return Base.SistemaAtivo; }
  TZConnection* Rede() const { return Base.Rede; }
  TZConnection* Tmp() const { return Base.Tmp; }
  // Whether the user sees fewer companies than the group has (the list keeps
  // only the visible companies' documents then).
  bool FiltraEmpresas() const { return EmpresasVisiveis.size() != EmpresasGrupo.size(); }
  // A work table of this workstation (ventp, marca, tempdetalhe ...).
  QString TabelaMaquina(const QString& Prefixo) const { return Base.TabelaMaquina(Prefixo); }
};

// The movement session of the program session Programa: the till's session
// made from it (SessaoCaixaDosGlobais), the settings loaded and its lists of
// companies.
SessaoMovimento SessaoMovimentoDoPrograma(const SessaoPrograma& Programa);
// The settings as the program loaded them, the network options and the
// conversion fields being those of the program session given.
ConfiguracaoMovimento ConfiguracaoMovimentoDoPrograma(const SessaoPrograma& Programa);
// The conversions the global settings enable ("[source] text"; empty: every one),
// given by the global settings screen each time it reads or changes them.
void DefineConversoesHabilitadas(QStringList Conversoes);
const QStringList& ConversoesHabilitadas();
