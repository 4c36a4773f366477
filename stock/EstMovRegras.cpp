/*
 * Turns the movement type chosen on the screen into a configuration made of data, and builds the
 * statements, captions and small sums the same screen needs. ConfiguraTipo runs a neutral list of
 * steps, then the type's own list, then the catalogue's buttons and the rights. Column attributes
 * land in maps, where the last write wins, while control changes are queued in cfg.Acoes.
 * AplicaAcoes replays that queue in order over a starting state such as ControlesProjetados. The
 * statement builders return the text together with its named parameters, and open nothing
 * themselves.
 */
#include "stock/EstMovRegras.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "stock/UntFuncoesEstoque.h"

// The steps of the setup as data, in a namespace of this unit's own.
namespace passosmov {

using T = TipoMovimento;

// ---------------------------------------------------------------------------
// The steps of the setup as data: a table of steps per type, each a control, a
// header column or an item column and what happens to it, under a condition.
// ---------------------------------------------------------------------------

enum class Op {
  // Controls.
  Mostra,
  Esconde,
  // The value names a right; the queue keeps that name and AplicaAcoes looks the right up later.
  Chave,
  // Sempre and Nunca are the same action as Chave with the fixed words "true" and "false" in place
  // of a right.
  Sempre,
  Nunca,
  Habilita,
  Desabilita,
  Texto,
  SoLeitura,
  Editavel,
  // For LarguraDe and Sobre the value is the name of a second control, the one the first is
  // measured or placed by.
  LarguraDe,
  Sobre,
  // Header columns (C) and item columns of the current item dataset (I).
  CMostra,
  CEsconde,
  // Here the condition is the value written, so the column is hidden when it fails. With the other
  // operations a failed condition skips the step and leaves the earlier state.
  CVisivelSe,
  CRegra,
  CValida,
  CLegenda,
  CLargura,
  CPosicao,
  CMascara,
  CFormato,
  CCentro,
  IMostra,
  IEsconde,
  IVisivelSe,
  IRegra,
  ILegenda,
  IPosicao,
  IFormato,
  OsMostra,  // a column of OsDet whatever the current item dataset
  // State.
  ItensOs,
  ItensVenda,
  ItensDoTipo,
  OrdemItens,
  FreteNoFrete,
  RecriaDevolucoes,
  AtualizaCabecalho,
  ListaEscolha,
  ItemNumerado,  // Pré-Pedido and Orçamento: items ordered and numbered by LucroPresumido
  // The named rules.
  ParNfe,
  // The named rules carry no column or control name of their own; the interpreter holds the names
  // they touch.
  GrupoFrete,
  EscondeGrupoFrete,
  RegraLote,
  RegraST,
  RegraSTNumero,
  Impostos,
  Natureza,
  ComissaoCabecalho,
  ComissaoItens,
  Restaurante,
  Recibo,
};

// Conditions of a step.
enum class Se {
  // The conditions from here on are answered by Montagem::vale out of the session's rights, its
  // module and system, its options, or the type being set up.
  Sempre,
  ComissaoVer,
  ComissaoAlterar,
  ObjetoAltera,
  CompraVerPrecoVenda,
  ModuloNfe,
  ModuloServico,
  ModuloPet,
  SistemaDizIdoriro,
  SistemaRestaurante,
  VisivelDestinatario,
  ReducaoST,
  ItemFornecedor,
  FreteNoProduto,
  OsKm,
  OrcamentoKm,
  OsIpi,
  UsoNatureza,
  NaoAlias,
  Alias,
  ForaDoHistorico,
  NoHistorico,
};

// A condition and its negation flag; the default value holds in every case, so a step written
// without one runs unconditionally.
struct Cond {
  Se se = Se::Sempre;
  bool nao = false;
};
constexpr Cond se(Se s) { return {s, false}; }
constexpr Cond seNao(Se s) { return {s, true}; }

// One step. The pointers are kept as they are, without copying the text, so they must point to
// literals or other storage that outlives the static lists. The meaning of numero depends on op: a
// width, a position, 1 for centred, or 1 to send a Texto to the hint instead of the caption.
struct Passo {
  Op op;
  const char* nome = "";
  const char* valor = "";
  Cond cond = {};
  int numero = 0;
};

// The functions below wrap this one so that the tables stay readable. A combination they do not
// cover, such as a caption under a condition, calls it directly.
constexpr Passo p(Op op, const char* nome = "", const char* valor = "", Cond c = {}, int n = 0) {
  return {op, nome, valor, c, n};
}
// Controls.
constexpr Passo mostra(const char* n, Cond c = {}) { return p(Op::Mostra, n, "", c); }
constexpr Passo esconde(const char* n, Cond c = {}) { return p(Op::Esconde, n, "", c); }
// The second argument is the name of a right, not a caption.
constexpr Passo chave(const char* n, const char* d) { return p(Op::Chave, n, d); }
constexpr Passo sempre(const char* n) { return p(Op::Sempre, n); }
constexpr Passo nunca(const char* n) { return p(Op::Nunca, n); }
constexpr Passo habilita(const char* n) { return p(Op::Habilita, n); }
constexpr Passo desabilita(const char* n) { return p(Op::Desabilita, n); }
// The character \x01 in the text stands for the currency symbol and is replaced when the step
// runs.
constexpr Passo texto(const char* n, const char* t) { return p(Op::Texto, n, t); }
// Header columns.
constexpr Passo cMostra(const char* n, Cond c = {}) { return p(Op::CMostra, n, "", c); }
constexpr Passo cEsconde(const char* n, Cond c = {}) { return p(Op::CEsconde, n, "", c); }
constexpr Passo cRegra(const char* n, const char* r, Cond c = {}) { return p(Op::CRegra, n, r, c); }
// Read-only is stored in the same attribute as a column's rule. It replaces a rule set earlier and
// is itself lifted by a later cRegra, even one with an empty text.
constexpr Passo cSoLeitura(const char* n, Cond c = {}) { return p(Op::CRegra, n, "ReadOnly", c); }
constexpr Passo cLegenda(const char* n, const char* l) { return p(Op::CLegenda, n, l); }
constexpr Passo cLargura(const char* n, int w) { return p(Op::CLargura, n, "", {}, w); }
constexpr Passo cPosicao(const char* n, int w) { return p(Op::CPosicao, n, "", {}, w); }
// Item columns.
constexpr Passo iMostra(const char* n, Cond c = {}) { return p(Op::IMostra, n, "", c); }
constexpr Passo iEsconde(const char* n, Cond c = {}) { return p(Op::IEsconde, n, "", c); }
constexpr Passo iRegra(const char* n, const char* r) { return p(Op::IRegra, n, r); }
// As with the header, this overwrites the column's rule, so a column can't be read-only and keep
// another rule.
constexpr Passo iSoLeitura(const char* n) { return p(Op::IRegra, n, "ReadOnly"); }
constexpr Passo iLegenda(const char* n, const char* l) { return p(Op::ILegenda, n, l); }
constexpr Passo iPosicao(const char* n, int w) { return p(Op::IPosicao, n, "", {}, w); }
// For steps without a name. The value serves the operations that read one, such as the field of
// OrdemItens or the captions of Restaurante.
constexpr Passo regra(Op op, const char* valor = "") { return p(op, "", valor); }

// The currency symbol in a text.
constexpr const char* kMoeda = "\x01";

// Steps 2 to 4: the neutral state every type starts from.
const QList<Passo>& passosNeutros() {
  // Built once, at the first call. Order matters because later steps overwrite earlier ones: placa
  // is first given width 20 and position 21 and ends with 10 and 15. The item steps write to
  // VendaDet until ItensDoTipo switches to the type's own map. ItemNumerado has to come after the
  // step that hides lucropresumido, or the number column of the types it serves would be hidden
  // again.
  static const QList<Passo> l{
      // The list and the panels of the consignments.
      esconde("QtConsignacaoDevolvida"), esconde("VlConsignacaoTotal"), esconde("BtGrade"),
      esconde("BtCapturaXmlCompra"), regra(Op::ItensVenda), chave("BtFornecedor", "FornecedorVer"),
      // The header.
      mostra("BtPisCofins"), esconde("BtImposto"), p(Op::LarguraDe, "LbAcrescimoTotal", "LbTotalGeral"),
      regra(Op::GrupoFrete), esconde("BtGerarXml"), esconde("BtNfeSe"), esconde("BtNfe"), esconde("BtNfc"),
      esconde("BtEtiqueta"), esconde("BtClientePotencial"), esconde("LbAtividadePotencial"),
      esconde("AtividadePotencial"), esconde("CalcularPreco"),
      cEsconde("placa"), cLargura("placa", 20), cLegenda("placa", "Objeto"), p(Op::CMascara, "placa", ""),
      cEsconde("tipoemissaonota"), cEsconde("tiposervico"), cEsconde("frete"), cEsconde("pedidofim"),
      cEsconde("pedidoinicio"), cEsconde("dataretorno"), cEsconde("qtdepessoas"), cEsconde("pedidoduracao"),
      cEsconde("mesa"), cEsconde("situacao"), cEsconde("status"), p(Op::CFormato, "frete", "#,##0.00"),
      cRegra("frete", ""), p(Op::IFormato, "precovenda", "#,##0.0000"),
      p(Op::CVisivelSe, "destinatario", "", se(Se::VisivelDestinatario)), cRegra("destinatario", "Maiusculas"),
      cMostra("modelo"), cRegra("empresa", "MudaEmpresa"), cRegra("emissao", "DataHoraNula"),
      cRegra("vendedor", "VendaVendedorSetText"), cPosicao("placa", 21),
      iEsconde("cpprecovenda"), iEsconde("cpprecoliquido"), iEsconde("cpmargemlucro"), iEsconde("totalimposto"),
      iEsconde("qtd_cancelado"), iEsconde("valorfrete"), iMostra("qtde"), iMostra("codigo"), iSoLeitura("total"),
      habilita("BtHistorico"), cLegenda("serie", "Ser NF"),
      cRegra("data", "DataValida"), iLegenda("classificacaofiscal", "Class Fisc"), iEsconde("despesaaduaneira"),
      iEsconde("valorimportacao"), iEsconde("qtdeatual"), iEsconde("qtdedev"), iEsconde("totalatual"),
      iEsconde("dias"), iEsconde("inicioservico"), iEsconde("terminoservico"), p(Op::Editavel, "DbIcmsFrete"),
      iEsconde("lote"), iLegenda("lote", "Lote [F3]"), iPosicao("lote", 18), iEsconde("lucropresumido"),
      iLegenda("lucropresumido", "Lc Presum"), iPosicao("lucropresumido", 10), iEsconde("natureza"),
      iEsconde("icmssubstituicao"), iEsconde("mva"), regra(Op::ItemNumerado),
      p(Op::IVisivelSe, "reducaoicmssubstituicao", "", se(Se::ReducaoST)), iEsconde("precocusto"),
      iEsconde("ultimavenda"), iEsconde("margem"), regra(Op::ItensDoTipo),
      cRegra("placa", "Maiusculas", se(Se::ObjetoAltera)), cSoLeitura("placa", seNao(Se::ObjetoAltera)),
      cPosicao("placa", 15), cLargura("placa", 10), cLegenda("placa", "Objeto"), p(Op::CMascara, "placa", ""),
      p(Op::CCentro, "placa", "", {}, 0), cMostra("nomecliente"), cMostra("nf"), cMostra("vendedor"),
      p(Op::OsMostra, "fornecedor", "", se(Se::ItemFornecedor)), mostra("LbFornecedor", se(Se::ItemFornecedor)),
      mostra("FtFornecedor", se(Se::ItemFornecedor)),
      texto("LbIcmsFrete", "  Icms Frete em \x01"), texto("LbFrete", "  Frete em \x01"),
      chave("BtNfc", "nfceacesso"), chave("BtNfe", "notaeletronicaacesso"), sempre("BtCancelar"),
      sempre("BtGravar"), sempre("BtKit"), esconde("BtSerie"), esconde("BtClonar"), esconde("BtTransfere"),
      esconde("BtValidade"), esconde("BtBoleto"), nunca("PreviewGeral"), nunca("BtImprimir"), nunca("BtConverter"),
      cRegra("comissao", "*", se(Se::ComissaoAlterar)), cSoLeitura("comissao", seNao(Se::ComissaoAlterar)),
      cRegra("vlcomissao", "*", se(Se::ComissaoAlterar)), cSoLeitura("vlcomissao", seNao(Se::ComissaoAlterar)),
      cEsconde("comissao"), cEsconde("vlcomissao"), cMostra("natureza"), cMostra("nf"),
      // Step 4: the items and the side panel. The supplier filter stays while
      // its option is on.
      esconde("LbFornecedor", seNao(Se::ItemFornecedor)), esconde("FtFornecedor", seNao(Se::ItemFornecedor)),
      esconde("BtRecPagExcluir"), habilita("BtRecPagPromissoria"), habilita("BtRecPagEditar"),
      desabilita("BtRecPagRecibo"), mostra("PnRecibo"), esconde("BtEntrega"), esconde("BtCancelaVenda"),
      esconde("BtExpedicao"), cEsconde("serie"), esconde("PnChaveAcesso"), iEsconde("motivoperda"),
      iRegra("descricao", "VendaDetDESCRICAOSetText"), iRegra("unidade", "VendaDetUNIDADESetText"),
      iRegra("desconto", "VendaDetDESCONTOSetText"), iRegra("vldesconto", "VendaDetVLDESCONTOSetText"),
      iRegra("acrescimo", "VendaDetACRESCIMOSetText"), iRegra("vlacrescimo", ""),
      iRegra("precovenda", "TotalProduto"), iRegra("codigofornecedor", "VendaDetCODIGOFORNECEDORSetText"),
      iEsconde("classificacaofiscal"), iEsconde("reducaobase"), iEsconde("icms"), iEsconde("sittrib"),
      iEsconde("ipi"), iEsconde("vlipi"), iEsconde("ipicst"), iEsconde("vendedor"), iEsconde("comissao"),
      iEsconde("vlcomissao"), iMostra("precovenda"), iMostra("desconto"), iMostra("acrescimo"), iMostra("total"),
      cMostra("total"), iLegenda("descricao", "Descrição Resumida do Produto [F3]"), regra(Op::ItensVenda),
      texto("LbSerieCp", "Serial da Compra"), mostra("BtVidro"), chave("BtVidro", "cortevidrover"),
  };
  // The reference stays good for the whole run, since the list is static and is handed out as
  // const.
  return l;
}

// Pairs a type with its steps. ConfiguraTipo finds the list by comparing Tipo, so the order of the
// types in the table has no effect.
struct PassosDoTipo {
  T Tipo;
  QList<Passo> Passos;
};

// Step 5: each type's own steps. The buttons of the catalogue follow them.
const QList<PassosDoTipo>& passosDosTipos() {
  // These steps run over the neutral state, so a type lists just its differences, and a type
  // without an entry keeps the neutral state. Inside a list the order counts: PedidoCliente shows
  // placa and then hides it for the restaurant systems, which would fail the other way round. Two
  // steps on the same attribute under different conditions act as an "or": OrdemServico makes
  // placa read-only for the pet modules and again for one system, and a failed condition undoes
  // nothing.
  static const QList<PassosDoTipo> l{
      {T::Venda,
       {mostra("BtEntrega"), mostra("BtGrade"), mostra("BtBoleto"), texto("LbSerieCp", "Serial da Venda"),
        regra(Op::ParNfe), mostra("BtSerie"), mostra("BtGerarXml"), regra(Op::Recibo), regra(Op::GrupoFrete),
        mostra("BtCancelaVenda"), p(Op::Texto, "BtCancelaVenda", "Cancelar Venda", {}, 1), mostra("BtExpedicao"),
        chave("BtExpedicao", "vendaexpedicao"), mostra("BtValidade"), regra(Op::Restaurante, "Abriu|Fechou|+"),
        cMostra("placa"), cRegra("placa", ""), cMostra("serie"), iMostra("reducaobase"), regra(Op::Natureza),
        iMostra("valorfrete", se(Se::FreteNoProduto)), regra(Op::RegraLote), regra(Op::Impostos), iMostra("vendedor"),
        regra(Op::ComissaoCabecalho), regra(Op::ComissaoItens), regra(Op::RegraSTNumero)}},
      {T::Compra,
       {regra(Op::FreteNoFrete), mostra("BtImposto"), p(Op::LarguraDe, "LbAcrescimoTotal", "LbFrete"),
        mostra("PnChaveAcesso"), desabilita("BtRecPagRecibo"), desabilita("BtRecPagPromissoria"), mostra("BtGrade"),
        mostra("BtCapturaXmlCompra"), regra(Op::ParNfe), mostra("BtSerie"), mostra("BtEtiqueta"),
        mostra("CalcularPreco"), regra(Op::GrupoFrete), mostra("BtValidade"), mostra("BtTransfere"), cMostra("serie"),
        cRegra("placa", ""), iMostra("despesaaduaneira"), iMostra("valorimportacao"), iMostra("reducaobase"),
        iMostra("sittrib"), iMostra("valorfrete"), iEsconde("empresabaixa"), regra(Op::Natureza),
        p(Op::IFormato, "precovenda", ""), regra(Op::OrdemItens, "Recno"),
        iMostra("cpprecovenda", se(Se::CompraVerPrecoVenda)), iMostra("cpmargemlucro", se(Se::CompraVerPrecoVenda)),
        iMostra("totalimposto"), iMostra("cpprecoliquido"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"),
        iMostra("lote"), iMostra("icmssubstituicao"), iMostra("mva"), iMostra("icms"),
        iRegra("precovenda", "TotalProduto"), iRegra("total", "TotalInvertido")}},
      {T::Consumo,
       {mostra("BtGrade"), regra(Op::ParNfe), esconde("BtVidro"), cMostra("serie"), cMostra("placa"),
        cRegra("placa", ""), regra(Op::Natureza), regra(Op::RegraST), iMostra("icms"), iMostra("sittrib")}},
      {T::Reserva,
       {esconde("BtVidro"), esconde("BtFornecedor"), esconde("BtBoleto"), esconde("BtNfe"), esconde("BtNfc"),
        nunca("BtKit"), cEsconde("nfes"), cEsconde("natureza"), cEsconde("nf"), cEsconde("modelo"), cEsconde("serie"),
        cEsconde("placa"), cMostra("pedidofim"), cRegra("placa", ""), iEsconde("natureza"),
        iEsconde("icmssubstituicao"), iEsconde("mva"), iEsconde("icms"), iEsconde("sittrib")}},
      {T::ReservaCancelada,
       {esconde("BtVidro"), esconde("BtFornecedor"), esconde("BtBoleto"), esconde("BtNfe"), esconde("BtNfc"),
        nunca("BtKit"), cEsconde("natureza"), cEsconde("nf"), cEsconde("modelo"), cEsconde("serie"),
        cMostra("pedidofim"), cSoLeitura("empresa"), cSoLeitura("emissao"), cSoLeitura("data"),
        cSoLeitura("vendedor"), iEsconde("natureza"), iEsconde("icmssubstituicao"), iEsconde("mva"), iEsconde("icms"),
        iEsconde("sittrib"), iSoLeitura("codigo"), iSoLeitura("descricao"), iSoLeitura("unidade"),
        iSoLeitura("codigofornecedor"), iSoLeitura("qtde"), iSoLeitura("desconto"), iSoLeitura("vldesconto"),
        iSoLeitura("acrescimo")}},
      {T::PedidoFornecedor,
       {esconde("BtBoleto"), esconde("BtNfe"), esconde("BtNfc"), mostra("BtClonar"), regra(Op::GrupoFrete),
        iMostra("qtd_cancelado"), regra(Op::Natureza), regra(Op::RegraST), iMostra("ipi"), iMostra("vlipi"),
        iMostra("ipicst"), iMostra("sittrib"), iMostra("icms"), iMostra("lote"), iLegenda("lote", "Prazo"),
        iRegra("precovenda", "TotalProduto")}},
      {T::EntradaInterna,
       {regra(Op::FreteNoFrete), mostra("PnChaveAcesso"), mostra("BtGrade"), regra(Op::ParNfe), mostra("BtSerie"),
        mostra("BtTransfere"), esconde("PnRecibo"), regra(Op::GrupoFrete), nunca("BtKit"), cMostra("placa"),
        cPosicao("placa", 7), cLargura("placa", 13), cLegenda("placa", "Vínculo"), cMostra("serie"),
        cMostra("destinatario", se(Se::Alias)), p(Op::CLegenda, "destinatario", "Cliente Cedente [F3]", se(Se::Alias)),
        cRegra("destinatario", "Maiusculas", se(Se::Alias)), iMostra("reducaobase"), regra(Op::Natureza),
        regra(Op::RegraLote), iMostra("icms"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"), iMostra("sittrib"),
        iMostra("icmssubstituicao"), iMostra("mva"), iEsconde("empresabaixa")}},
      {T::Expedicao,
       {esconde("PnRecibo"), cEsconde("natureza"), cEsconde("total"), cMostra("placa"), cMostra("nf"),
        cMostra("modelo"), cSoLeitura("placa"), cSoLeitura("nf"), cSoLeitura("modelo"), cLargura("placa", 15),
        iEsconde("sittrib"), iEsconde("desconto"), iEsconde("acrescimo"), iEsconde("precovenda"), iEsconde("total"),
        iMostra("lucropresumido"), iLegenda("lucropresumido", "Qtde Entregue")}},
      {T::Cancelada,
       {esconde("PnRecibo"), regra(Op::GrupoFrete), esconde("BtValidade"), nunca("BtKit"), cMostra("serie"),
        cMostra("pedidoduracao", se(Se::SistemaRestaurante)), cMostra("mesa", se(Se::SistemaRestaurante)),
        cMostra("pedidofim", se(Se::SistemaRestaurante)), cSoLeitura("pedidoinicio", se(Se::SistemaRestaurante)),
        cSoLeitura("pedidofim", se(Se::SistemaRestaurante)), cSoLeitura("pedidoduracao", se(Se::SistemaRestaurante)),
        p(Op::CFormato, "pedidofim", "dd/mm/yyyy hh:mm", se(Se::SistemaRestaurante)),
        p(Op::CLegenda, "pedidofim", "Fechou/cancelou", se(Se::SistemaRestaurante)), regra(Op::RegraLote),
        regra(Op::Impostos), iMostra("vendedor"), regra(Op::ComissaoCabecalho), regra(Op::ComissaoItens),
        regra(Op::RegraSTNumero)}},
      {T::VendaConsignada,
       {mostra("BtBoleto"), mostra("BtGrade"), regra(Op::ParNfe), mostra("LbFrete"), mostra("DbFrete"),
        mostra("ImFrete"), mostra("QtConsignacaoDevolvida"), p(Op::Sobre, "QtConsignacaoDevolvida", "DbIcmsFrete"),
        mostra("VlConsignacaoTotal"), p(Op::Sobre, "VlConsignacaoTotal", "TotalGeral"),
        texto("LbIcmsFrete", "  Total Devolvido \x01"), mostra("LbIcmsFrete"), mostra("DbIcmsFrete"),
        p(Op::SoLeitura, "DbIcmsFrete"), esconde("BtHistorico"), mostra("BtValidade"), mostra("BtClonar"),
        regra(Op::Recibo), cRegra("frete", "VendaFRETESetText"), cSoLeitura("placa"), cMostra("placa"),
        cLargura("placa", 13), cLegenda("placa", "Vínculo"), cMostra("destinatario"),
        cLegenda("destinatario", "Núm Devolução Consignação"), cMostra("dataretorno"), cMostra("natureza"),
        cMostra("serie"), iMostra("inicioservico"), iMostra("terminoservico"), iMostra("natureza"), iMostra("dias"),
        iMostra("qtdedev"), iMostra("qtdeatual"), iMostra("totalatual"), iSoLeitura("descricao"),
        regra(Op::RegraLote), iMostra("vendedor"), regra(Op::ComissaoCabecalho), regra(Op::ComissaoItens),
        regra(Op::RegraSTNumero), regra(Op::Impostos), iMostra("reducaobase"), regra(Op::RecriaDevolucoes)}},
      {T::Locacao,
       {mostra("BtBoleto"), mostra("LbFrete"), mostra("DbFrete"), mostra("ImFrete"), mostra("QtConsignacaoDevolvida"),
        p(Op::Sobre, "QtConsignacaoDevolvida", "DbIcmsFrete"), mostra("VlConsignacaoTotal"),
        p(Op::Sobre, "VlConsignacaoTotal", "TotalGeral"), texto("LbIcmsFrete", "  Total Devolvido \x01"),
        mostra("LbIcmsFrete"), mostra("DbIcmsFrete"), p(Op::SoLeitura, "DbIcmsFrete"), esconde("BtHistorico"),
        mostra("BtValidade"), mostra("BtClonar"), regra(Op::Recibo), cMostra("destinatario"),
        cSoLeitura("destinatario"), cLegenda("destinatario", "Devolução"), cMostra("natureza"), cRegra("placa", ""),
        cMostra("serie"), iMostra("inicioservico"), iMostra("terminoservico"), iMostra("dias"), iMostra("qtdedev"),
        iMostra("qtdeatual"), iMostra("totalatual"), regra(Op::RegraLote), iMostra("vendedor"),
        regra(Op::ComissaoCabecalho), regra(Op::ComissaoItens), regra(Op::RegraSTNumero), regra(Op::Impostos),
        regra(Op::RecriaDevolucoes)}},
      {T::Teste,
       {esconde("BtNfe"), esconde("BtNfc"), esconde("BtVidro"), esconde("BtKit"), esconde("BtPisCofins"),
        esconde("ImDespesaImportacao"), esconde("LbImportacao"), esconde("DbImportacao"), esconde("LbAcrescimoTotal"),
        esconde("BtImposto"), esconde("DbAcrescimo"), esconde("BtHistorico"), esconde("BtValidade"),
        esconde("BtBoleto"), regra(Op::EscondeGrupoFrete), mostra("BtClonar"), mostra("BtClientePotencial"),
        habilita("BtClientePotencial"), regra(Op::Recibo), cEsconde("emissao"), cEsconde("nf"), cEsconde("nfes"),
        cEsconde("modelo"), cEsconde("status"), cEsconde("destinatario"), cEsconde("natureza"), cEsconde("serie"),
        cEsconde("placa"), cEsconde("dataretorno"), cEsconde("comissao"), cEsconde("vlcomissao"), cEsconde("total"),
        cMostra("pedidoinicio"), cMostra("pedidofim"), cRegra("pedidoinicio", "DataValida"),
        cRegra("pedidofim", "DataValida"), iEsconde("codigofornecedor"), iEsconde("qtdedev"), iEsconde("qtdeatual"),
        iEsconde("totalatual"), iEsconde("lote"), iEsconde("icmssubstituicao"), iEsconde("mva"),
        iEsconde("lucropresumido"), iEsconde("icms"), iEsconde("sittrib"), iEsconde("ipi"), iEsconde("vlipi"),
        iEsconde("ipicst"), iEsconde("precovenda"), iEsconde("desconto"), iEsconde("vldesconto"),
        iEsconde("acrescimo"), iEsconde("vlacrescimo"), iEsconde("dias"), iEsconde("total"),
        iEsconde("inicioservico"), iEsconde("terminoservico"), iEsconde("vendedor"), iEsconde("comissao"),
        iEsconde("vlcomissao")}},
      {T::FreteRemessa,
       {mostra("PnChaveAcesso"), nunca("BtKit"), cMostra("serie"), cMostra("placa"), cRegra("placa", ""),
        cLegenda("placa", "1=CIF 2=FOB"), iMostra("ipi"), iMostra("mva"), iMostra("valorfrete"), iMostra("sittrib"),
        iMostra("reducaobase"), iMostra("icms"), iMostra("vlipi", se(Se::UsoNatureza)),
        iMostra("icmssubstituicao", se(Se::UsoNatureza)), iMostra("natureza", se(Se::UsoNatureza)),
        regra(Op::OrdemItens, "Recno"), iRegra("precovenda", "TotalProduto")}},
      {T::Transportes,
       {nunca("BtKit"), cMostra("destinatario"), cRegra("destinatario", "Maiusculas"),
        cLegenda("destinatario", "Destinatário [F3]"), cMostra("serie"), cLegenda("serie", "1=Cif 2=Fob 0=Out"),
        cMostra("placa"), cRegra("placa", "Maiusculas"), cLegenda("placa", "mm/s/ss/Conhec"),
        p(Op::CMascara, "placa", "AA/A/AA/999999"), iMostra("sittrib"), regra(Op::Natureza),
        iMostra("classificacaofiscal"), iLegenda("classificacaofiscal", "Nota Fiscal"), regra(Op::OrdemItens, "Recno"),
        iMostra("icms")}},
      {T::CompraConsignada,
       {mostra("BtGrade"), regra(Op::GrupoFrete), mostra("BtValidade"), nunca("BtKit"),
        cLegenda("placa", "Data Devolução"), p(Op::CMascara, "placa", "99/99/9999"), cRegra("placa", "DataValida"),
        cRegra("placa", ""), p(Op::CCentro, "placa", "", {}, 1), cMostra("serie"), iMostra("sittrib"),
        regra(Op::Natureza), regra(Op::OrdemItens, "Recno"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"),
        iMostra("lote"), iMostra("icmssubstituicao"), iMostra("mva"), iMostra("icms"),
        iRegra("precovenda", "TotalProduto")}},
      {T::OrdemServico,
       {mostra("BtExpedicao"), chave("BtExpedicao", "osexpedicao"), mostra("BtGrade"), mostra("BtBoleto"),
        mostra("BtNfeSe", se(Se::ModuloServico)), chave("BtNfeSe", "notaeletronicaservicoacesso"),
        mostra("BtNfe", se(Se::ModuloServico)), mostra("BtNfc", se(Se::ModuloServico)), mostra("BtClonar"),
        mostra("LbFrete"), mostra("DbFrete"), texto("LbFrete", "  % IRRF "), mostra("LbIcmsFrete"),
        mostra("DbIcmsFrete"), texto("LbIcmsFrete", "  IRRF \x01 / ISS %"), regra(Op::Recibo),
        cMostra("situacao", se(Se::NaoAlias)), cMostra("tiposervico"), cMostra("serie"), cMostra("km", se(Se::OsKm)),
        cMostra("placa"), cLargura("placa", 15), cMostra("destinatario", se(Se::ModuloPet)),
        p(Op::CLegenda, "destinatario", "Animal", se(Se::ModuloPet)), cSoLeitura("placa", se(Se::ModuloPet)),
        cSoLeitura("placa", se(Se::SistemaDizIdoriro)), regra(Op::ComissaoCabecalho), iMostra("icms"),
        iMostra("sittrib"), iMostra("inicioservico"), iMostra("terminoservico"), iEsconde("lote"),
        iEsconde("lucropresumido"), iMostra("situacao", se(Se::ModuloPet)), iMostra("ipi", se(Se::OsIpi)),
        iMostra("vlipi", se(Se::OsIpi)), iMostra("ipicst", se(Se::OsIpi)), iMostra("vendedor"),
        regra(Op::ComissaoItens), iEsconde("reducaobase"), regra(Op::RegraST), regra(Op::Natureza),
        iRegra("precovenda", "TotalProduto")}},
      {T::Orcamento,
       {mostra("LbAtividadePotencial"), mostra("AtividadePotencial"), mostra("PnRecibo"), mostra("BtClientePotencial"),
        habilita("BtClientePotencial"), mostra("BtRecPagExcluir"), mostra("BtClonar"), esconde("BtHistorico"),
        desabilita("BtRecPagEditar"), desabilita("BtRecPagRecibo"), desabilita("BtRecPagPromissoria"),
        cMostra("km", se(Se::OrcamentoKm)), cMostra("placa"), cMostra("nf"), regra(Op::ComissaoCabecalho),
        iMostra("reducaobase"), iMostra("lote"), iMostra("sittrib"), iMostra("icms"), iMostra("ipi"),
        iMostra("vendedor"), iLegenda("vendedor", "Comissionado [ F3 ]"), iMostra("classificacaofiscal"),
        iMostra("lucropresumido"), iEsconde("situacao"), iEsconde("inicioservico"), iEsconde("terminoservico"),
        iEsconde("empresabaixa"), iMostra("altura"), iLegenda("altura", "Qtde Converter"), iEsconde("reducaobase"),
        regra(Op::ComissaoItens), regra(Op::RegraST), regra(Op::OrdemItens, "LucroPresumido")}},
      {T::PrePedido,
       {mostra("BtBoleto"), regra(Op::ParNfe), esconde("BtHistorico"), regra(Op::Recibo), cMostra("serie"),
        cMostra("nf"), regra(Op::ComissaoCabecalho), iMostra("qtd_cancelado"), regra(Op::RegraST), iMostra("lote"),
        iLegenda("lote", "Prazo"), iMostra("sittrib"), iMostra("icms"), iMostra("ipi"), iMostra("vlipi"),
        iMostra("ipicst"), iMostra("vendedor"), regra(Op::Natureza), regra(Op::ComissaoItens)}},
      {T::SaidaInterna,
       {mostra("BtEntrega"), mostra("BtGrade"), regra(Op::ParNfe), mostra("BtSerie"), regra(Op::Recibo),
        mostra("BtTransfere"), cMostra("placa"), cPosicao("placa", 7), cLargura("placa", 13),
        cLegenda("placa", "Vínculo"), cMostra("destinatario"), cSoLeitura("destinatario"),
        cLegenda("destinatario", "Kit relacionado"), cMostra("serie"), iMostra("reducaobase"), regra(Op::Natureza),
        regra(Op::RegraST), iMostra("icms"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"), iMostra("sittrib"),
        iMostra("vendedor"), regra(Op::ComissaoItens), regra(Op::RegraLote)}},
      {T::Perdas,
       {mostra("BtGrade"), esconde("BtFornecedor"), nunca("BtKit"), cMostra("natureza"), cMostra("vendedor"),
        cMostra("nf"), cMostra("serie"), iMostra("motivoperda"), iMostra("lote"), iMostra("reducaobase"),
        regra(Op::Natureza), regra(Op::Impostos), regra(Op::RegraSTNumero), iEsconde("desconto"),
        iEsconde("vldesconto"), iEsconde("acrescimo"), regra(Op::ListaEscolha)}},
      {T::GradeSaida,
       {esconde("PnRecibo"), mostra("BtGrade"), esconde("BtPisCofins"), esconde("BtVidro"), esconde("BtFornecedor"),
        nunca("BtKit"), cEsconde("nomecliente"), cEsconde("natureza"), cEsconde("modelo"), cEsconde("vendedor"),
        cEsconde("nf"), cEsconde("serie"), iEsconde("mva"), iEsconde("lucropresumido"),
        iEsconde("reducaoicmssubstituicao"), iEsconde("desconto"), iEsconde("vldesconto"), iEsconde("acrescimo")}},
      {T::GradeEntrada,
       {esconde("PnRecibo"), mostra("BtGrade"), esconde("BtPisCofins"), esconde("BtVidro"), esconde("BtFornecedor"),
        nunca("BtKit"), cEsconde("nomecliente"), cEsconde("natureza"), cEsconde("modelo"), cEsconde("vendedor"),
        cEsconde("nf"), cEsconde("serie"), iEsconde("mva"), iEsconde("lucropresumido"),
        iEsconde("reducaoicmssubstituicao"), iEsconde("desconto"), iEsconde("vldesconto"), iEsconde("acrescimo")}},
      {T::PedidoCliente,
       {mostra("BtEntrega"), mostra("BtBoleto"), mostra("BtGrade"), regra(Op::ParNfe), mostra("BtSerie"),
        regra(Op::Recibo), mostra("BtValidade"), cMostra("serie"), cMostra("placa"), cLegenda("placa", "Objeto"),
        cEsconde("placa", se(Se::SistemaRestaurante)), cMostra("status", se(Se::SistemaRestaurante)),
        regra(Op::Restaurante, "Abriu|Fechou|"), regra(Op::Natureza), iMostra("reducaobase"),
        regra(Op::RegraSTNumero), regra(Op::RegraLote), iMostra("icms"), iMostra("sittrib"), iMostra("ipi"),
        iMostra("vendedor"), iMostra("vlipi"), iMostra("ipicst"), regra(Op::ComissaoCabecalho),
        regra(Op::ComissaoItens)}},
      {T::DevolucaoCliente,
       {mostra("BtGrade"), mostra("PnChaveAcesso"), regra(Op::ParNfe), esconde("PnRecibo"), mostra("BtSerie"),
        mostra("BtValidade"), cRegra("frete", "VendaFRETESetText"), cMostra("tipoemissaonota"), cMostra("comissao"),
        cMostra("vlcomissao"), cMostra("serie"), iMostra("valorfrete", se(Se::FreteNoProduto)), regra(Op::RegraLote),
        regra(Op::RegraST), iMostra("icms"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"), iMostra("vendedor"),
        iMostra("comissao"), iMostra("vlcomissao"), iMostra("sittrib"), iMostra("reducaobase"), regra(Op::Natureza),
        regra(Op::ListaEscolha)}},
      {T::DevolucaoFornecedor,
       {mostra("BtGrade"), regra(Op::ParNfe), mostra("BtSerie"), mostra("LbFrete"), mostra("DbFrete"),
        mostra("ImFrete"), mostra("LbIcmsFrete"), mostra("DbIcmsFrete"), esconde("PnRecibo"), mostra("BtValidade"),
        cRegra("frete", "VendaFRETESetText"), cMostra("serie"), iMostra("valorfrete"), regra(Op::RegraLote),
        regra(Op::RegraST), iMostra("icms"), iMostra("ipi"), iMostra("vlipi"), iMostra("ipicst"), iMostra("sittrib"),
        iMostra("reducaobase"), regra(Op::Natureza), iRegra("precovenda", "TotalProduto")}},
      {T::DevolucaoVendaConsignada,
       {mostra("BtGrade"), esconde("PnRecibo"), cMostra("natureza"), cEsconde("nfes"), cMostra("serie"),
        cMostra("nf"), cMostra("placa"), cPosicao("placa", 1), cLargura("placa", 20),
        cLegenda("placa", "Venda consignada [F3]"), iLegenda("descricao", "Descrição Resumida do Produto"),
        iMostra("icms"), iMostra("ipi"), regra(Op::RegraST), regra(Op::RegraLote), iSoLeitura("descricao"),
        iSoLeitura("unidade"), iSoLeitura("desconto"), iSoLeitura("vldesconto"), iSoLeitura("acrescimo"),
        iSoLeitura("vlacrescimo"), iSoLeitura("precovenda"), iSoLeitura("codigofornecedor"), iMostra("sittrib"),
        iMostra("natureza"), regra(Op::RecriaDevolucoes)}},
  };
  // Callers iterate over the shared list and must not expect a copy of their own to change.
  return l;
}

// The interpreter of the steps.
struct Montagem {
  // Both references must outlive the interpreter. ConfiguraTipo keeps the two objects as locals
  // beside it.
  const ContextoTipo& ctx;
  // The result being filled. It is also read back, because some conditions and rules depend on
  // cfg.Tipo, which therefore has to be complete before the first step runs.
  ConfiguracaoTipo& cfg;
  QMap<QString, AtributosCampo>* itens = nullptr;

  // Dereferences the pointer without a test; ConfiguraTipo guarantees one by putting an empty
  // session in the place of a null.
  const SessaoMovimento& s() const { return *ctx.Sessao; }
  // The name is passed on with its capitals as written in the tables, whereas AplicaAcoes lowers
  // the names it looks up.
  bool direito(const char* d) const { return s().TemDireito(QString::fromLatin1(d)); }

  // Evaluates the condition at the moment its step runs, then applies the negation. For example
  // seNao(Se::ObjetoAltera) is true for a user without the right "movimentoobjetoaltera", which
  // makes placa read-only.
  bool vale(const Cond& c) const {
    bool r = true;
    const ConfiguracaoMovimento& o = s().Config;
    switch (c.se) {
      case Se::Sempre: r = true; break;
      case Se::ComissaoVer: r = direito("ComissaoVerPer"); break;
      case Se::ComissaoAlterar: r = direito("ComissaoAlterarPer"); break;
      case Se::ObjetoAltera: r = direito("movimentoobjetoaltera"); break;
      case Se::CompraVerPrecoVenda: r = direito("compraverprecovenda"); break;
      case Se::ModuloNfe: r = ModuloNfe(s().Modulo()); break;
      case Se::ModuloServico: r = ModuloServico(s().Modulo()); break;
      // Module and system names are compared exactly, capitals included.
      case Se::ModuloPet:
        r = s().Modulo() == u"DIZIDORIRO" || s().Modulo() == u"KELVOR HALVANI PET";
        break;
      // This asks for the system, while the same word in the case above is compared with the
      // module; the two can differ in one session.
      case Se::SistemaDizIdoriro: r = s().Sistema() == u"DIZIDORIRO"; break;
      case Se::SistemaRestaurante: r = s().Sistema() == u"Durudud" || s().Sistema() == u"Brisvel"; break;
      case Se::VisivelDestinatario: r = o.visiveldestinatario; break;
      case Se::ReducaoST: r = o.estoquereducaoicmssubstituicao; break;
      case Se::ItemFornecedor: r = o.Petitemfornecedor; break;
      case Se::FreteNoProduto: r = o.movimentovendavalorfretenoproduto; break;
      case Se::OsKm: r = o.movimentoordemservicokm; break;
      case Se::OrcamentoKm: r = o.movimentoorcamentokm; break;
      case Se::OsIpi: r = o.movimentoordemservicoipi; break;
      case Se::UsoNatureza: r = o.UsoNaturezaProduto; break;
      // Alias tells that the text chosen in the combo was an alternative name of the type, so it
      // comes from the text and not from the type alone.
      case Se::NaoAlias: r = !cfg.Tipo.Alias; break;
      case Se::Alias: r = cfg.Tipo.Alias; break;
      case Se::ForaDoHistorico: r = !ctx.Historico; break;
      case Se::NoHistorico: r = ctx.Historico; break;
    }
    // The negation comes last and so serves the whole switch.
    return c.nao ? !r : r;
  }

  // Appends without looking for an earlier action on the same control. Both stay in the queue, and
  // the order of the queue settles the outcome.
  void acao(AcaoControle::Operacao a, const QString& nome, const QString& valor = QString()) {
    cfg.Acoes.append({a, nome, valor});
  }
  // Creates the column's entry with default attributes when it is new, so even a step that writes
  // an empty rule leaves an entry in the map.
  AtributosCampo& cab(const char* n) { return cfg.Cabecalho[QString::fromLatin1(n)]; }
  // Needs itens to be set, and creates a missing entry as cab does.
  AtributosCampo& item(const char* n) { return (*itens)[QString::fromLatin1(n)]; }
  // The text is decoded as UTF-8 because captions carry accents. With "R$" as the session's
  // symbol, "  Frete em \x01" becomes "  Frete em R$".
  QString textoDe(const char* v) const {
    QString t = QString::fromUtf8(v);
    t.replace(QChar(1), s().Config.SimboloMoeda);
    return t;
  }

  // Switches columns on and never off, in whichever item map is current.
  void mostraItens(std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) item(n).Visivel = true;
  }

  // Carries out one step. A new operation needs its case in the switch below, because a step whose
  // operation has no case would pass without effect.
  void executa(const Passo& x) {
    // These two have to come before the guard on the next lines: their failed condition must still
    // write false into the column.
    if (x.op == Op::CVisivelSe || x.op == Op::IVisivelSe) {
      (x.op == Op::CVisivelSe ? cab(x.nome) : item(x.nome)).Visivel = vale(x.cond);
      return;
    }
    // A failed condition leaves whatever the earlier steps wrote.
    if (!vale(x.cond)) return;
    // Names are plain column or control names and are read as Latin-1; the texts that may carry
    // accents go through UTF-8 instead.
    const QString nome = QString::fromLatin1(x.nome);
    switch (x.op) {
      case Op::Mostra: acao(AcaoControle::Mostra, nome); break;
      case Op::Esconde: acao(AcaoControle::Esconde, nome); break;
      case Op::Chave: acao(AcaoControle::Chave, nome, QString::fromLatin1(x.valor)); break;
      case Op::Sempre: acao(AcaoControle::Chave, nome, QStringLiteral("true")); break;
      case Op::Nunca: acao(AcaoControle::Chave, nome, QStringLiteral("false")); break;
      case Op::Habilita: acao(AcaoControle::Habilita, nome); break;
      case Op::Desabilita: acao(AcaoControle::Desabilita, nome); break;
      case Op::Texto:
        // The number 1 turns the text into a hint. Venda uses it to give BtCancelaVenda the hint
        // "Cancelar Venda" without touching a caption.
        acao(x.numero == 1 ? AcaoControle::Dica : AcaoControle::Texto, nome, textoDe(x.valor));
        break;
      case Op::SoLeitura: acao(AcaoControle::SoLeitura, nome); break;
      case Op::Editavel: acao(AcaoControle::Editavel, nome); break;
      case Op::LarguraDe: acao(AcaoControle::LarguraDe, nome, QString::fromLatin1(x.valor)); break;
      case Op::Sobre: acao(AcaoControle::Sobre, nome, QString::fromLatin1(x.valor)); break;
      case Op::CVisivelSe:
      case Op::IVisivelSe: break;  // above
      case Op::CMostra: cab(x.nome).Visivel = true; break;
      case Op::CEsconde: cab(x.nome).Visivel = false; break;
      // An empty value is meaningful here: it clears the rule an earlier step gave the column, as
      // Venda does for placa.
      case Op::CRegra: cab(x.nome).Regra = QString::fromLatin1(x.valor); break;
      case Op::CValida: cab(x.nome).Validacao = QString::fromLatin1(x.valor); break;
      case Op::CLegenda: cab(x.nome).Legenda = QString::fromUtf8(x.valor); break;
      case Op::CLargura: cab(x.nome).Largura = x.numero; break;
      case Op::CPosicao: cab(x.nome).Posicao = x.numero; break;
      case Op::CMascara: cab(x.nome).Mascara = QString::fromLatin1(x.valor); break;
      case Op::CFormato: cab(x.nome).Formato = QString::fromLatin1(x.valor); break;
      // Any number other than 1 switches centring off, so the neutral step with 0 resets it.
      case Op::CCentro: cab(x.nome).Centro = x.numero == 1; break;
      case Op::IMostra: item(x.nome).Visivel = true; break;
      case Op::IEsconde: item(x.nome).Visivel = false; break;
      case Op::IRegra: item(x.nome).Regra = QString::fromLatin1(x.valor); break;
      case Op::ILegenda: item(x.nome).Legenda = QString::fromUtf8(x.valor); break;
      case Op::IPosicao: item(x.nome).Posicao = x.numero; break;
      case Op::IFormato: item(x.nome).Formato = QString::fromLatin1(x.valor); break;
      // Goes straight to OsDet and ignores the current item map, which stays as it was for the
      // steps that follow.
      case Op::OsMostra: cfg.OsDet[nome].Visivel = true; break;
      case Op::ItensOs: itens = &cfg.OsDet; break;
      case Op::ItensVenda: itens = &cfg.VendaDet; break;
      // Chooses by cfg.Tipo.ItensOs, the same test ConfiguraTipo uses before the type's own steps.
      case Op::ItensDoTipo: itens = cfg.Tipo.ItensOs ? &cfg.OsDet : &cfg.VendaDet; break;
      // Replaces the default "Recno" and whatever ItemNumerado set before it.
      case Op::OrdemItens: cfg.CampoOrdemItens = QString::fromLatin1(x.valor); break;
      case Op::FreteNoFrete: cfg.FreteNoFrete = true; break;
      // Rebuilding the returns implies refreshing the header, so one step raises both flags.
      case Op::RecriaDevolucoes: cfg.RecriaDevolucoes = true, cfg.AtualizaCabecalho = true; break;
      case Op::AtualizaCabecalho: cfg.AtualizaCabecalho = true; break;
      case Op::ListaEscolha: cfg.MontaListaEscolha = true; break;
      // For the other types this does nothing, and lucropresumido stays hidden unless a later step
      // shows it. The column is written in the item map current at this point of the list.
      case Op::ItemNumerado:
        if (cfg.Tipo.Tipo == T::PrePedido || cfg.Tipo.Tipo == T::Orcamento) {
          cfg.CampoOrdemItens = QStringLiteral("LucroPresumido");
          item("lucropresumido").Visivel = true;
          item("lucropresumido").Posicao = 0;
          item("lucropresumido").Legenda = QStringLiteral("Ítem");
        }
        break;
      // The module alone decides here. In the neutral steps a granted right makes BtNfe visible;
      // this rule, coming later, hides it again when the module is not in the list of ModuloNfe.
      case Op::ParNfe: {
        const bool nfe = ModuloNfe(s().Modulo());
        acao(nfe ? AcaoControle::Mostra : AcaoControle::Esconde, QStringLiteral("BtNfe"));
        acao(nfe ? AcaoControle::Mostra : AcaoControle::Esconde, QStringLiteral("BtNfc"));
        break;
      }
      case Op::GrupoFrete:
      // The two operations share the five controls of the freight, so showing and hiding stay in
      // step when a control is added.
      case Op::EscondeGrupoFrete:
        for (const char* c : {"LbFrete", "LbIcmsFrete", "DbFrete", "DbIcmsFrete", "ImFrete"})
          acao(x.op == Op::GrupoFrete ? AcaoControle::Mostra : AcaoControle::Esconde, QString::fromLatin1(c));
        break;
      // It can show the lote column but does not hide it. The column appears when the context
      // reports validity with rows or when the option that demands a lot is on; otherwise the
      // earlier state stands.
      case Op::RegraLote:
        if (ctx.ValidadeComLinhas || s().Config.movimentoexigirlote) item("lote").Visivel = true;
        break;
      case Op::RegraST:
      // The two variants differ in one column: RegraSTNumero shows lucropresumido as well.
      case Op::RegraSTNumero:
        // The columns are shown while the option is off. With it on, the rule leaves them as
        // earlier steps set them.
        if (!s().Config.EstoqueIcmsSubstituicao) {
          mostraItens({"icmssubstituicao", "mva"});
          if (x.op == Op::RegraSTNumero) item("lucropresumido").Visivel = true;
        }
        break;
      // Five tax columns at once; reducaobase is not among them and needs its own step.
      case Op::Impostos: mostraItens({"icms", "sittrib", "ipi", "vlipi", "ipicst"}); break;
      case Op::Natureza:
        // Without the option the column keeps its state, so a type that must hide it needs an
        // explicit step.
        if (s().Config.UsoNaturezaProduto) item("natureza").Visivel = true;
        break;
      case Op::ComissaoCabecalho:
        // Both header columns depend on the right to see commissions. The right to alter them is
        // separate and was turned into their rule by the neutral steps.
        if (direito("ComissaoVerPer")) cab("comissao").Visivel = cab("vlcomissao").Visivel = true;
        break;
      case Op::ComissaoItens:
        if (direito("ComissaoVerPer")) mostraItens({"comissao", "vlcomissao"});
        break;
      // The value holds three parts between bars. "Abriu|Fechou|+" gives the captions of
      // pedidoinicio and pedidofim, and the "+" also shows qtdepessoas and mesa. "Abriu|Fechou|"
      // has an empty third part, so those two stay as they are.
      case Op::Restaurante: {
        // Tested here rather than in the step's own condition, so the tables can name the rule
        // plainly.
        if (!vale(se(Se::SistemaRestaurante))) break;
        // Read with value() below, which gives an empty text for a missing part instead of
        // failing.
        const QStringList v = QString::fromUtf8(x.valor).split(u'|');
        // The three columns are shown as read-only. This overwrites a rule set before, so a type
        // that wants them typed must set its rule after this step.
        for (const char* c : {"pedidoduracao", "pedidoinicio", "pedidofim"}) {
          cab(c).Visivel = true;
          cab(c).Regra = QStringLiteral("ReadOnly");
        }
        for (const char* c : {"pedidoinicio", "pedidofim"}) cab(c).Formato = QStringLiteral("dd/mm/yyyy hh:mm");
        cab("pedidoinicio").Legenda = v.value(0);
        cab("pedidofim").Legenda = v.value(1);
        if (v.value(2) == u"+") cab("qtdepessoas").Visivel = cab("mesa").Visivel = true;
        break;
      }
      // Queues the right under this name; AplicaAcoes lowers it to "emitirrecibo" before asking.
      case Op::Recibo: acao(AcaoControle::Chave, QStringLiteral("BtRecPagRecibo"), QStringLiteral("EmitirRecibo")); break;
    }
  }

  // A button of the catalogue.
  void botao(const char* nome, const BotaoDoTipo& b) {
    // Translates one button of the catalogue into queued actions. The modes differ in when the
    // right is asked for and in whether the button is also shown.
    const QString n = QString::fromLatin1(nome);
    const QString d = QString::fromLatin1(b.Direito);
    switch (b.Modo) {
      // The right's name goes into the queue and is resolved when the actions are applied, with
      // the function given to AplicaAcoes.
      case BotaoDoTipo::Chave: acao(AcaoControle::Chave, n, d); break;
      case BotaoDoTipo::PorChave:
        // The right is resolved now, against the context's session, and only the answer is queued.
        // After that the function given to AplicaAcoes has no say in it.
        acao(AcaoControle::Chave, n, s().TemDireito(d) ? QStringLiteral("true") : QStringLiteral("false"));
        break;
      case BotaoDoTipo::Sempre: acao(AcaoControle::Chave, n, QStringLiteral("true")); break;
      case BotaoDoTipo::Nunca: acao(AcaoControle::Chave, n, QStringLiteral("false")); break;
      // Free of rights: the button is shown and enabled without going through a key, so its
      // Marcado flag is not touched.
      case BotaoDoTipo::Livre:
        acao(AcaoControle::Mostra, n);
        acao(AcaoControle::Habilita, n);
        break;
      case BotaoDoTipo::Oculto: acao(AcaoControle::Esconde, n); break;
    }
  }
  // Answers at once, from the session, for the permissions that become plain booleans in cfg.Tipo.
  bool permissao(const PermissaoDoTipo& p) const {
    switch (p.Modo) {
      case PermissaoDoTipo::Chave: return s().TemDireito(QString::fromLatin1(p.Direito));
      case PermissaoDoTipo::Sempre: return true;
      case PermissaoDoTipo::Nunca: return false;
    }
    // Reached for a mode outside the listed ones, which is then refused.
    return false;
  }
};

// A function and not a constant, in spite of its name: the text is created at the first call, so
// its use does not depend on the order of static initialisation. It has to stay equal to the
// "ReadOnly" that the step helpers write.
const QString& kSoLeitura() {
  static const QString s = QStringLiteral("ReadOnly");
  return s;
}

}  // namespace passosmov

// Tells whether the module is in the list that gets the BtNfe and BtNfc buttons. The match is
// exact, so the caller must pass the name in capitals.
bool ModuloNfe(const QString& Modulo) {
  static const QStringList m{
      "KELVOR CAIXA",           "TEMERI",           "KELVOR HALVANI CAIXA",   "KELVOR HALVANI BRISVEL",
      "KELVOR HALVANI ESTOQUE", "KELVOR HALVANI PRODUCAO", "KELVOR HALVANI PET", "KELVOR HALVANI OFICINA",
      "KELVOR HALVANI TEMERI",  "TRAMUL ERP",       "PRODUCAO",               "OFICINA",
      "VAZUDUDEDERU",           "DURUDUD",          "OTICA",                  "DIZIDORIRO",
      "SARDENO",                "KELVOR HALVANI TOVARIN", "MERCADO"};
  // A name that is empty or in small letters is not found and gives false.
  return m.contains(Modulo);
}

// Accepts the whole list of ModuloNfe plus one more module, so a name added there counts here too.
bool ModuloServico(const QString& Modulo) { return ModuloNfe(Modulo) || Modulo == u"PELIMAR"; }

// Builds the configuration from scratch in a fixed order: tables and kind, permissions, neutral
// steps, the type's steps, catalogue buttons, rights and history. Each stage may overwrite the one
// before it, so moving a block changes the result. Nothing carries over from a previous call.
ConfiguracaoTipo ConfiguraTipo(const QString& TextoCombo, const ContextoTipo& Contexto) {
  using namespace passosmov;
  // Stands in for a missing session, so the rest can use the session without testing the pointer.
  static const SessaoMovimento vazia;
  // A copy, so that filling in the session does not alter the caller's context.
  ContextoTipo ctx = Contexto;
  if (!ctx.Sessao) ctx.Sessao = &vazia;
  const SessaoMovimento& s = *ctx.Sessao;
  ConfiguracaoTipo cfg;
  // The combo's text settles both the type and whether it was chosen by an alias.
  const TipoEscolhido escolhido = TipoDoTexto(TextoCombo);
  const TipoCatalogo& c = DadosDoTipo(escolhido.Tipo);
  // A reference into cfg, so what is written through e is already visible to the conditions
  // Montagem reads from cfg.Tipo.
  EstadoTipo& e = cfg.Tipo;
  e.Tipo = escolhido.Tipo;
  e.Texto = TextoCombo;
  e.Alias = escolhido.Alias;
  // Step 1: the tables.
  const TabelasMovimento t = TabelasDoTipo(e.Tipo, ctx.Historico);
  // The names of the tables depend on the history mode as well as on the type, and the statement
  // builders later take them from here.
  e.TabelaMovimento = t.Movimento;
  e.TabelaDetalhe = t.Detalhe;
  // Decides between OsDet and VendaDet for the type's item steps, and between osdet and vendadet
  // for the empty item statement.
  e.ItensOs = ItensNaOs(e.Tipo);
  // The kind: code, titles, keys and permissions (fixed for every type: nothing
  // is left from the type chosen before).
  e.CodigoTipo = QString::fromLatin1(c.Codigo);
  e.ChaveImpressao = ChaveImpressaoDoTipo(e.Tipo);
  // When the flag is set, c.Titulo is a key to look up in the session's configuration; otherwise
  // it is the title itself.
  e.TituloDocumento = c.TituloDaConfiguracao ? s.Config.Titulo(QString::fromLatin1(c.Titulo))
                                             : QString::fromUtf8(c.Titulo);
  e.DireitoExcluir = QString::fromLatin1(c.DireitoExcluir);
  e.DireitoCancelar = QString::fromLatin1(c.DireitoCancelar);
  // A type without a caption of its own gets one from the combo: "Venda" gives "Venda (Qtde
  // Itens=". LegendaComItens later cuts the caption at that mark, so its spelling must match the
  // one there.
  e.LegendaJanela = *c.Legenda ? QString::fromUtf8(c.Legenda) : QString(TextoCombo + QStringLiteral(" (Qtde Itens="));
  // One entry per character, with a space kept as an empty entry: "A B" gives "A", "" and "B". The
  // positions therefore stay aligned with the original label.
  for (const QChar ch : QString::fromUtf8(c.Rotulo)) e.Rotulo << (ch == u' ' ? QString() : QString(ch));
  e.Ajuda = c.Ajuda;

  // The item map is still null here, so no item step may run before m.itens is set below.
  Montagem m{ctx, cfg};
  // Needed before the steps only as values; they are used at the end, where they fix the rules of
  // the date and the price.
  e.PermiteAlterar = m.permissao(c.Alterar);
  e.PermiteAlterarValor = m.permissao(c.AlterarValor);
  e.PermiteAlterarData = m.permissao(c.AlterarData);
  // The default has to be set before the steps, since ItemNumerado and OrdemItens replace it. Set
  // later, it would undo the order chosen for quotations and purchases.
  cfg.CampoOrdemItens = QStringLiteral("Recno");

  // Steps 2 to 4, with the item order of the types that keep their items by number.
  m.itens = &cfg.VendaDet;
  // The neutral steps change the item map while they run, which is why it is set again before the
  // type's own.
  for (const Passo& x : passosNeutros()) m.executa(x);
  // Follows the same option as Se::ItemFornecedor, which shows LbFornecedor and FtFornecedor.
  cfg.FornecedorNoFiltro = s.Config.Petitemfornecedor;

  // Step 5: the type's own steps, then its name column and its buttons.
  m.itens = e.ItensOs ? &cfg.OsDet : &cfg.VendaDet;
  // Scans the whole table and runs a list when the type matches; with no match nothing happens.
  for (const PassosDoTipo& pt : passosDosTipos())
    if (pt.Tipo == e.Tipo)
      for (const Passo& x : pt.Passos) m.executa(x);
  // Without a type there are no catalogue buttons, no name caption and no validation; the neutral
  // state and the last stage still apply.
  if (e.Tipo != T::Nenhum) {
    // An internal entry chosen by its alias deals with a client instead of a supplier, which
    // changes both the caption and the validation of the name.
    const bool cedente = e.Alias && e.Tipo == T::EntradaInterna;
    // An empty caption in the catalogue leaves the column's legend as the steps set it.
    if (*c.LegendaNome)
      cfg.Cabecalho[QStringLiteral("nomecliente")].Legenda =
          cedente ? QStringLiteral("Cliente [F3]") : QString::fromUtf8(c.LegendaNome);
    // The supplier check applies when the catalogue's rule is Fornecedor and the alias case above
    // does not hold; the remaining cases are validated as a client.
    cfg.Cabecalho[QStringLiteral("cliente")].Validacao = c.Regra == RegraNome::Fornecedor && !cedente
                                                             ? QStringLiteral("CompraFornecedorValidate")
                                                             : QStringLiteral("VendaClienteValidate");
    // Queued after the type's steps, so a hint from the catalogue replaces the one Venda sets in
    // its list. For SaidaInterna the chosen text is added at the end, because the hint names the
    // type.
    if (*c.DicaCancelar)
      m.acao(AcaoControle::Dica, QStringLiteral("BtCancelaVenda"),
             QString::fromUtf8(c.DicaCancelar) + (e.Tipo == T::SaidaInterna ? TextoCombo : QString()));
    // The buttons come after the type's steps and so have the last word over a step on the same
    // control, apart from the rights and the history block further down.
    m.botao("BtIncluir", c.Incluir);
    m.botao("BtExcluir", c.Excluir);
    m.botao("BtHistorico", c.Historico);
    m.botao("BtConverter", c.Converter);
    m.botao("BtCancelaVenda", c.Cancelar);
    m.botao("BtComoPagar", c.Pagamento);
    m.botao("BtSerie", c.Serie);
    m.botao("PreviewGeral", c.Visualizar);
    m.botao("BtImprimir", c.Imprimir);
    // An unlisted mode leaves the default of cfg.DataInicial.
    switch (c.DataInicial.Modo) {
      case DataInicialDoTipo::Chave:
        // The right is resolved now: with it the initial date of the filter is unlocked, without
        // it locked.
        cfg.DataInicial = s.TemDireito(QString::fromLatin1(c.DataInicial.Direito)) ? DataInicialFiltro::Destravada
                                                                                     : DataInicialFiltro::Travada;
        break;
      case DataInicialDoTipo::Destravada: cfg.DataInicial = DataInicialFiltro::Destravada; break;
      case DataInicialDoTipo::Limpa: cfg.DataInicial = DataInicialFiltro::Limpa; break;
    }
  }

  // Step 6: the payment and slip buttons by their rights, the history mode.
  m.acao(AcaoControle::ChaveSeVisivel, QStringLiteral("BtBoleto"), QStringLiteral("movimentogerarboleto"));
  // Asked only if the button is enabled, so the right can take the payment away but can't give it
  // back where the catalogue refused it.
  m.acao(AcaoControle::ChaveSeHabilitado, QStringLiteral("BtComoPagar"), QStringLiteral("movimentolancarpagamento"));
  // Comes last so that no earlier grant survives in the history. A "false" key disables a button
  // without hiding it; BtValidade alone is hidden.
  if (ctx.Historico) {
    for (const char* b : {"BtExcluir", "BtIncluir", "BtCancelar", "BtGravar", "BtComoPagar"})
      m.acao(AcaoControle::Chave, QString::fromLatin1(b), QStringLiteral("false"));
    m.acao(AcaoControle::Esconde, QStringLiteral("BtValidade"));
  }
  // The grids as the list and the items dress them: the date and the price by
  // the permissions, the item total typed only in a purchase.
  cfg.Cabecalho[QStringLiteral("data")].Regra = e.PermiteAlterarData ? QStringLiteral("DataValida") : kSoLeitura();
  // Both item maps are dressed, whichever the type uses. These two rules replace what the steps
  // wrote for precovenda and total, so a change to either belongs here and not in the tables.
  // Example: in a Compra with the price permission, precovenda gets "TotalProduto" and total gets
  // "TotalInvertido"; in a Venda total is read-only.
  for (QMap<QString, AtributosCampo>* i : {&cfg.VendaDet, &cfg.OsDet}) {
    (*i)[QStringLiteral("precovenda")].Regra = e.PermiteAlterarValor ? QStringLiteral("TotalProduto") : kSoLeitura();
    (*i)[QStringLiteral("total")].Regra = e.Tipo == T::Compra ? QStringLiteral("TotalInvertido") : kSoLeitura();
  }
  // The queue in cfg.Acoes has not been applied yet; the controls change when it is replayed.
  return cfg;
}

// The state the controls have before a configuration is applied, used as the starting point of
// AplicaAcoes. Made once by the lambda and returned by const reference.
const QMap<QString, EstadoControle>& ControlesProjetados() {
  static const QMap<QString, EstadoControle> m = [] {
    QMap<QString, EstadoControle> r;
    // Controls that start with the default state of EstadoControle.
    const char* visiveis[] = {"BtHistorico", "BtPisCofins", "LbAcrescimoTotal", "LbFrete", "LbIcmsFrete", "DbFrete",
                              "DbIcmsFrete", "ImFrete", "BtCancelar", "BtGravar", "BtKit", "PreviewGeral",
                              "BtImprimir", "BtConverter", "BtRecPagPromissoria", "BtRecPagEditar", "BtRecPagRecibo",
                              "PnRecibo", "BtVidro", "BtIncluir", "BtExcluir", "BtComoPagar", "BtFornecedor",
                              "ImDespesaImportacao", "LbImportacao", "DbImportacao", "DbAcrescimo", "LbSerieCp",
                              "TotalGeral"};
    // Controls that start hidden until a step, a right or the catalogue shows them. A name should
    // be in one of the two lists, since the second loop would overwrite the first.
    const char* ocultos[] = {"QtConsignacaoDevolvida", "VlConsignacaoTotal", "BtImposto", "BtGerarXml",
                             "BtNfeSe", "BtNfe", "BtNfc", "BtEtiqueta", "BtClientePotencial",
                             "LbAtividadePotencial", "AtividadePotencial", "CalcularPreco", "LbFornecedor",
                             "FtFornecedor", "BtSerie", "BtClonar", "BtTransfere", "BtValidade", "BtBoleto",
                             "BtRecPagExcluir", "BtEntrega", "BtCancelaVenda", "BtExpedicao", "PnChaveAcesso",
                             "BtGrade", "BtCapturaXmlCompra"};
    for (const char* n : visiveis) r[QString::fromLatin1(n)] = EstadoControle{};
    // The values follow the order of the struct's members, so moving a member of EstadoControle
    // changes what this line means without an error as long as the types still fit.
    for (const char* n : ocultos) r[QString::fromLatin1(n)] = EstadoControle{false, true, false, false, {}, {}};
    // Set after the loops, which would otherwise replace the entry. A Dica action from the
    // configuration overrides this text.
    r[QStringLiteral("BtCancelaVenda")].Dica = QStringLiteral("Cancelar Movimento");
    return r;
  }();
  return m;
}

// Replays the queue in order and returns the resulting states. Estado comes by value, so the
// caller's map, or the static one of ControlesProjetados, is left alone. The same queue over the
// same state and rights gives the same result.
QMap<QString, EstadoControle> AplicaAcoes(const QList<AcaoControle>& Acoes,
                                          const std::function<bool(const QString&)>& TemDireito,
                                          QMap<QString, EstadoControle> Estado) {
  for (const AcaoControle& a : Acoes) {
    // A control missing from the map is added with the default state, so a name needs no earlier
    // registration.
    EstadoControle& c = Estado[a.Nome];
    // Grants or refuses the control of the current action. A grant also shows it, while a refusal
    // only disables it and leaves its visibility as it is.
    const auto chave = [&](const QString& k) {
      // "true" grants and "false" refuses without asking. Other texts are lowered and asked of
      // TemDireito; if no function was given, the answer is a refusal. So "EmitirRecibo" is asked
      // as "emitirrecibo".
      const bool concede = k == u"true" || (k != u"false" && TemDireito && TemDireito(k.toLower()));
      if (concede) {
        // A grant clears the mark left by an earlier refusal, so a later "true" fully restores the
        // control.
        c.Marcado = false;
        c.Habilitado = true;
        c.Visivel = true;
      } else if (!c.Marcado) {
        // The first refusal disables the control and records it in Marcado.
        c.Habilitado = false;
        c.Marcado = true;
      } else if (k != u"false") {
        // A named right refused on an already marked control clears the mark, and the control
        // stays disabled. A fixed "false" on a marked control changes nothing.
        c.Marcado = false;
        c.Habilitado = false;
      }
    };
    switch (a.Acao) {
      case AcaoControle::Mostra: c.Visivel = true; break;
      case AcaoControle::Esconde: c.Visivel = false; break;
      case AcaoControle::Chave: chave(a.Valor); break;
      case AcaoControle::ChaveSeVisivel:
        // Looks at the visibility built up by the actions before this one, which is why the order
        // of the queue matters.
        if (c.Visivel) chave(a.Valor);
        break;
      case AcaoControle::ChaveSeHabilitado:
        // In the same way, this tests the enabled state reached so far.
        if (c.Habilitado) chave(a.Valor);
        break;
      // Enabling also shows the control, so an action that must leave it hidden has to be followed
      // by Esconde. Disabling, on the next line, does not hide.
      case AcaoControle::Habilita: c.Habilitado = true, c.Visivel = true; break;
      case AcaoControle::Desabilita: c.Habilitado = false; break;
      case AcaoControle::Texto: c.Texto = a.Valor; break;
      case AcaoControle::Dica: c.Dica = a.Valor; break;
      case AcaoControle::SoLeitura: c.SoLeitura = true; break;
      case AcaoControle::Editavel: c.SoLeitura = false; break;
      // Size and placing relative to another control have no field in the state; they are left for
      // whoever handles real controls.
      case AcaoControle::LarguraDe:
      case AcaoControle::Sobre: break;
    }
  }
  return Estado;
}

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------

namespace {

// A column or table name for the statement text: only names made of letters,
// digits and "_" (a qualified "tabela.coluna" too).
QString nomeMovimentoSql(const QString& Nome) { return NomeSqlSeguro(Nome); }

// Reduces the direction to one of two fixed texts, so what the user's setting contains never
// reaches the statement. "DESC" gives "desc"; "asc" or an unknown word gives an empty text, which
// SQL takes as ascending.
QString sentidoMovimentoSql(const QString& Sentido) {
  return Sentido.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("desc") : QString();
}

}  // namespace

// Builds the statement of the movement list. The base form selects from the type's table by kind;
// the other form starts from the filter's own complete select. Which one is used depends on the
// filter flags and on the table, as chosen at the end.
ConsultaMovimento SqlListaMovimento(const MovimentoEmCurso& M, const QString& Campo) {
  const ListaMovimento& l = M.Lista;
  // The table name becomes part of the text and can't be a parameter, so it passes through the
  // name check first. The same holds for the order column.
  const QString tab = nomeMovimentoSql(M.Tipo.TabelaMovimento);
  // Without a chosen column the list is ordered by data.
  const QString col = nomeMovimentoSql(Campo.isEmpty() ? QStringLiteral("data") : Campo);
  const QString dir = sentidoMovimentoSql(l.SentidoOrdem);
  ConsultaMovimento r;
  // The filter's values come first, then the kind under "tipomov". A filter must not use that
  // name, nor "incluido0" and its successors, because insert would replace its value.
  r.Parametros = l.ParametrosFiltro;
  r.Parametros.insert(QStringLiteral("tipomov"), M.Tipo.CodigoTipo);
  // Empty for a full list. With the short list and a limit of 50 it is " limit 0,50", placed after
  // the order.
  const QString limite = l.ListaCurta ? QStringLiteral(" limit 0,") + QString::number(l.LimiteLista) : QString();
  // A filter text without "select" is taken as the joins to put after the table name, and distinct
  // keeps a movement from being repeated for each joined row. A text with a full select can't be
  // inserted there, so the base then reads the table alone. The test is case-sensitive.
  QString base = !l.ConsultaFiltro.contains(QLatin1String("select"))
                     ? QString(QStringLiteral("select distinct ") + tab + QStringLiteral(".* from ") + tab +
                               l.ConsultaFiltro + QStringLiteral(" where Tipo=:tipomov"))
                     : QString(QStringLiteral("select * from ") + tab + QStringLiteral(" where Tipo=:tipomov"));
  // The condition is added bare, without parentheses of its own.
  if (!l.CondicaoFiltro.isEmpty()) base += QStringLiteral(" and ") + l.CondicaoFiltro;
  // Movements entered in this session stay in the list even if the filter would leave them out.
  // "and" binds tighter than "or", so this part stands beside the kind and the condition together.
  // With two on venda it adds " or (venda.recno=:incluido0 or venda.recno=:incluido1)".
  if (!l.IncluidosSessao.isEmpty()) {
    QStringList incl;
    for (int i = 0; i < l.IncluidosSessao.size(); ++i) {
      // A name per position, because each value needs its own parameter.
      const QString nome = QStringLiteral("incluido") + QString::number(i);
      incl << tab + QStringLiteral(".recno=:") + nome;
      r.Parametros.insert(nome, l.IncluidosSessao[i]);
    }
    base += QStringLiteral(" or (") + incl.join(QStringLiteral(" or ")) + u')';
  }
  const QString ordemSimples = QStringLiteral(" order by ") + col + u' ' + dir + limite;
  // The qualified form is for the filter's own select, which may join tables that share the
  // column's name.
  const QString ordemQualificada = QStringLiteral(" order by ") + tab + u'.' + col + u' ' + dir + limite;
  // For the filter's select the condition follows with " and ", so that select must already end
  // inside a where clause.
  const QString condicao =
      l.CondicaoFiltro.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" and ") + l.CondicaoFiltro;
  // With a filter on items or extras the filter's select is used as it stands; a filter on the
  // header alone fits the base form.
  if (l.FiltroAtivo) {
    if (l.ItensFiltrados || l.ExtrasFiltrados) r.Sql = l.ConsultaFiltro + condicao + ordemQualificada;
    else r.Sql = base + ordemSimples;
  } else if (tab.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0) {
    // For the os table without an active filter the base form is used, whatever the item filter
    // says.
    r.Sql = base + ordemSimples;
  } else if (l.ItensFiltrados && !l.ConsultaFiltro.isEmpty()) {
    // No active filter, but an item filter whose select is still filled: the list goes on using
    // it.
    r.Sql = l.ConsultaFiltro + condicao + ordemQualificada;
  } else {
    r.Sql = base + ordemSimples;
  }
  return r;
}

// Makes the count from the list's own statement, so both see the same rows before the limit.
// "select * from venda where Tipo=:tipomov order by data limit 0,50" becomes "select
// count(venda.recno) from venda where Tipo=:tipomov ".
ConsultaMovimento SqlContaMovimento(const ConsultaMovimento& Lista, const QString& TabelaMovimento) {
  ConsultaMovimento r;
  // The where clause is kept whole, so the parameters it names are kept as well.
  r.Parametros = Lista.Parametros;
  const QString& s = Lista.Sql;
  // Takes the first "from" in the text, in capitals or not; what precedes it, the column list, is
  // dropped.
  const int de = s.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
  // The search for "order" starts at the "from". Cutting there also drops the limit behind it,
  // without which the count would be of no use for a short list.
  int ate = s.indexOf(QLatin1String("order"), de < 0 ? 0 : de, Qt::CaseInsensitive);
  // A statement without an order is kept to its end.
  if (ate < 0) ate = int(s.size());
  r.Sql = QStringLiteral("select count(") + nomeMovimentoSql(TabelaMovimento) + QStringLiteral(".recno) ") +
          s.mid(de < 0 ? 0 : de, ate - (de < 0 ? 0 : de));
  return r;
}

// Builds the statement for the items of one document. When there is no order or no number it
// returns a statement without rows, so the grid still receives its columns.
ConsultaMovimento SqlItensMovimento(const MovimentoEmCurso& M, const QString& Numero, const QString& Empresa,
                                    const QString& Ordem, bool Inserindo) {
  ConsultaMovimento r;
  // The leading space matters: it is cut off again when the text is joined below.
  QString ordem = Ordem.trimmed().isEmpty() ? QString() : QStringLiteral(" order by ") + nomeMovimentoSql(Ordem);
  // The default order applies when none was passed, the user has not chosen one and the type is
  // not Orcamento.
  if (M.Tipo.Tipo != TipoMovimento::Orcamento && !M.Lista.OrdemItensEscolhida && ordem.isEmpty())
    ordem = QStringLiteral(" order by Recno");
  // While inserting, the items stay in the order they were entered, and this overrides a chosen
  // order too.
  if (Inserindo) ordem = QStringLiteral(" order by Recno");
  // An Orcamento with no order passed ends in the other branch, unless an insertion has just set
  // one.
  if (!ordem.isEmpty() && !Numero.isEmpty()) {
    // The text before already ends in two spaces, so mid(1) removes the order's own. The result
    // reads "numero=:numero  order by Recno".
    r.Sql = QStringLiteral("select * from ") + nomeMovimentoSql(M.Tipo.TabelaDetalhe) +
            QStringLiteral(" where empresa=:empresa and numero=:numero  ") + ordem.mid(1);
    r.Parametros.insert(QStringLiteral("empresa"), Empresa);
    r.Parametros.insert(QStringLiteral("numero"), Numero);
  } else {
    // A limit of 0,0 returns the columns and no rows. The table is picked by ItensOs and not by
    // TabelaDetalhe, so no name has to be checked.
    r.Sql = M.Tipo.ItensOs ? QStringLiteral("select * from osdet limit 0,0")
                           : QStringLiteral("select * from vendadet limit 0,0");
  }
  return r;
}

QString CamposFinanceiro() {
  // Written out instead of "*" because the union of recpag and hstconta needs the same columns in
  // the same order on both sides.
  return QStringLiteral(
      "recno,documento,nf,datavencimento,valorprevisto,datapagamento,valorreal,numerodocumento,formapagamento,"
      "clienteconta,tipo,custosecundario,valororiginal,custoprincipal,historico,datadocumento,cliente,"
      "tipolancamento,conciliado,datahoraatualizado,operador,maquina,empresa");
}

// Turns the document's kind into a condition on the entries' tipo. The result ends in " and " so
// that the caller can add its own condition directly, and an empty result fits the same place.
// Kind "2" gives "(tipo=1 or tipo=3) and "; kind "9" gives nothing.
QString CondicaoTiposFinanceiro(const QString& Tipo, bool ComFrete) {
  // The empty kind is tested first because contains() is true for an empty text. With freight, the
  // types of the other group are added, so kind "1" then covers 1, 3, 2, 4 and 8.
  if (!Tipo.isEmpty() && QStringLiteral("16568ADU0").contains(Tipo))
    return ComFrete ? QStringLiteral("(tipo=1 or tipo=3 or tipo=2 or tipo=4 or tipo=8) and ")
                    : QStringLiteral("(tipo=2 or tipo=4 or tipo=8) and ");
  if (!Tipo.isEmpty() && QStringLiteral("24F").contains(Tipo)) return QStringLiteral("(tipo=1 or tipo=3) and ");
  return {};
}

// Returns the statements that look for a document's financial entries, as an ordered list. The
// cloud has a single one. Elsewhere there are up to three: by client and document, by document
// alone, and by client and value. A caller must be ready for an empty list.
QList<ConsultaMovimento> SqlFinanceiroMovimento(const ContextoFinanceiro& C) {
  QList<ConsultaMovimento> r;
  // Without a chosen column the entries are ordered by Documento.
  const QString coluna = nomeMovimentoSql(C.Coluna.isEmpty() ? QStringLiteral("Documento") : C.Coluna);
  const QString ordem = QStringLiteral(" order by ") + coluna;
  // Any freight above zero widens the condition to the freight's types.
  const QString k = CondicaoTiposFinanceiro(C.Tipo, C.Frete > 0);
  // Without a number there is nothing to search for, so no statement is made.
  if (C.Numero.isEmpty()) return r;
  // Every value a statement might need, by parameter name. The history swaps "primeiro" and
  // "segundo", so the number comes first there and the nf first elsewhere. Both are joined by
  // "or", so the same entries qualify either way.
  const QVariantMap valores{{QStringLiteral("empresa"), C.Empresa},
                            {QStringLiteral("cliente"), C.Cliente},
                            {QStringLiteral("numero"), C.Numero},
                            {QStringLiteral("primeiro"), C.Historico ? C.Numero : C.Nf},
                            {QStringLiteral("segundo"), C.Historico ? C.Nf : C.Numero},
                            {QStringLiteral("placa"), C.Placa},
                            {QStringLiteral("total"), double(C.Total)},
                            {QStringLiteral("credito"), QStringLiteral("C.CLIENTE")}};
  // Each statement carries the values it names.
  const auto consulta = [&](const QString& Sql, std::initializer_list<const char*> Nomes) {
    // Copies just the named values, so a statement does not carry parameters it doesn't mention. A
    // name missing from valores would be passed as an empty value without an error.
    ConsultaMovimento c{Sql, {}};
    for (const char* n : Nomes) c.Parametros.insert(QString::fromLatin1(n), valores.value(QString::fromLatin1(n)));
    r.append(c);
  };
  if (C.Nuvem) {
    // The same where clause serves both halves of the union, so the two parameters are shared and
    // given once.
    const QString w = QStringLiteral("where Empresa=:empresa and ") + k + CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("numero"));
    // The order stands after the second half and applies to the joined result. The client is not
    // part of this search.
    consulta(QStringLiteral("select ") + CamposFinanceiro() + QStringLiteral(" from recpag ") + w +
                 QStringLiteral(" union select ") + CamposFinanceiro() + QStringLiteral(" from hstconta ") + w + ordem,
             {"empresa", "numero"});
    return r;
  }
  // Outside the cloud one table is read: hstconta for the history, recpag otherwise.
  const QString tab = C.Historico ? QStringLiteral("hstconta") : QStringLiteral("recpag");
  const QString abertura =
      QStringLiteral("select * from ") + tab + QStringLiteral(" where Cliente=:cliente and  Empresa=:empresa and ") + k;
  // A placa that starts with "OP" takes the place of number and nf in the search by client. In the
  // other case that search is made only when the nf is filled.
  if (!C.Placa.startsWith(QLatin1String("OP"))) {
    if (!C.Nf.isEmpty())
      consulta(abertura + u'(' + CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("primeiro")) +
                   QStringLiteral(" or ") + CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("segundo")) +
                   u')' + ordem,
               {"cliente", "empresa", "primeiro", "segundo"});
  } else {
    // Here the document looked for is the placa, under the same client, company and types.
    consulta(abertura + CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("placa")) + ordem, {"cliente", "empresa", "placa"});
  }
  // Added outside the cloud in both modes, without the client, so entries under another client's
  // name are found too. With an empty nf and no "OP" it is the first statement of the list.
  consulta(QStringLiteral("select * from ") + tab + QStringLiteral(" where Empresa=:empresa and ") + k +
               CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("numero")) + ordem,
           {"empresa", "numero"});
  // Left out for the history. It looks in recpag for a document named "C.CLIENTE" whose expected
  // value equals the total, and it does not use the condition on types. With the nf filled, the
  // list therefore has three statements here and two in the history.
  if (!C.Historico)
    consulta(QStringLiteral("select * from recpag where Cliente=:cliente and  Empresa=:empresa and "
                            " valorprevisto=:total and  Documento=:credito") +
                 ordem,
             {"cliente", "empresa", "total", "credito"});
  return r;
}

// ---------------------------------------------------------------------------
// Texts and small rules
// ---------------------------------------------------------------------------

QString LegendaComItens(const QString& LegendaAtual, int QtdeItens, bool Historico, qint64 Total) {
  // Finds the mark that ConfiguraTipo puts in the caption. Keeping just the text before it stops
  // repeated calls from piling up counts.
  const int i = LegendaAtual.indexOf(QLatin1String("(Qtde Itens="));
  // A caption without the mark is dropped whole and the result starts at the count.
  const QString antes = i < 0 ? QString() : LegendaAtual.left(i);
  // "Venda (Qtde Itens=" with 5 items and a total of 120 becomes "Venda (Qtde Itens=5) (Total 120
  // registros use filtro)".
  return antes + QStringLiteral("(Qtde Itens=") + QString::number(QtdeItens) +
         (Historico ? QStringLiteral(") [ Histórico ]") : QStringLiteral(")")) + QStringLiteral(" (Total ") +
         QString::number(Total) + QStringLiteral(" registros use filtro)");
}

// Gives the discount as a percentage of the value before the discount, for display only.
QString TextoDescontoPercentual(double DescontoTotal, double Total) {
  // Written as a negation so that NaN is caught too, along with zero and negative discounts.
  if (!(DescontoTotal > 0)) return QStringLiteral("0,00");
  // Total is the value after the discount, so the two are added to get the base: a discount of 10
  // on a total of 90 is 10 * 100 / 100, shown as "10,00".
  const double v = DescontoTotal * 100 / (DescontoTotal + Total);
  // The Brazilian locale is fixed, so the decimal comma does not depend on the machine's settings.
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Adds the fine and the daily interest to an overdue value. Multa is a percentage charged once;
// Juros is a percentage for each day late, simple and not compounded.
double ValorCorrigido(double Previsto, const QDate& Vencimento, bool Pago, const QDate& Hoje, double Multa,
                      double Juros) {
  // A paid entry, or one whose dates can't be compared, keeps its value.
  if (Pago || !Vencimento.isValid() || !Hoje.isValid()) return Previsto;
  // Positive once the due date has passed; on the day itself it is 0 and nothing is added.
  const qint64 dias = Vencimento.daysTo(Hoje);
  if (dias <= 0) return Previsto;
  // Once at the cent, as the accounts list and the receipt give it: 101,00 a day
  // late at 2 % and 0,5 % a day is 103,53 (103,525; in double just below).
  SomaDinheiroVezes s;
  // The three products are added up before the result is taken, since rounding each part on its
  // own could move the cent. 200,00 ten days late at 2 % and 0,1 % a day gives 200 + 4 + 2 =
  // 206,00.
  s.Soma(Currency(Previsto), 1.0);
  s.Soma(Currency(Previsto), Multa / 100.0);
  s.Soma(Currency(Previsto), Juros * double(dias) / 100.0);
  return double(s.Total());
}

// Splits a stored order into its name and direction: "[Data] (desc)" gives "Data" and "desc".
// Parts that are missing keep the defaults of OrdemConfigurada.
OrdemConfigurada LeOrdemConfigurada(const QString& TipoOrdenacao) {
  OrdemConfigurada o;
  if (TipoOrdenacao.trimmed().isEmpty()) return o;
  const int a = TipoOrdenacao.indexOf(u'['), f = TipoOrdenacao.indexOf(u']');
  // The closing bracket must come after the opening one, otherwise the name is left unset.
  if (a >= 0 && f > a) o.Nome = TipoOrdenacao.mid(a + 1, f - a - 1);
  const int p = TipoOrdenacao.indexOf(u'(');
  // Takes up to 150 characters after the first "(" and removes the closing parentheses, so a text
  // that lacks one is still read.
  if (p >= 0) o.Sentido = TipoOrdenacao.mid(p + 1, 150).remove(u')').trimmed();
  return o;
}

// Translates an order's name into a column. An entry such as "[DATA](emissao)" answers the name
// "Data" with "emissao"; an unknown name gives an empty text, on which SqlListaMovimento falls
// back to data.
QString ColunaDaOrdem(const QString& Nome, const QStringList& CampoConversao) {
  if (Nome.isEmpty()) return {};
  // The name is raised to capitals but the entries are not, so they have to hold theirs in
  // capitals. The brackets keep a name from matching part of a longer one.
  const QString chave = u'[' + Nome.toUpper() + u']';
  for (const QString& item : CampoConversao)
    if (item.contains(chave)) {
      // The closing parenthesis is searched after the opening one. An entry without the pair is
      // passed over and the search goes on.
      const int a = item.indexOf(u'('), f = item.indexOf(u')', a + 1);
      if (a >= 0 && f > a) return item.mid(a + 1, f - a - 1);
    }
  return {};
}

// One entry per character of the name, after PrimeiraMaiuscula has treated it; an empty name gives
// an empty list when that call returns it empty.
QStringList LetrasDoUsuario(const QString& Apelido) {
  QStringList r;
  for (const QChar c : PrimeiraMaiuscula(Apelido)) r << QString(c);
  return r;
}

// Works out the discount from a percentage and the total that remains.
ValoresDesconto CalculaDescontoPercentual(Currency Base, double Percentual) {
  ValoresDesconto d;
  // The percentage is turned into a factor, 10 into 0.1, and the product comes back as money.
  d.Desconto = DinheiroVezes(Base, Percentual / 100);
  // The total is subtracted in raw units instead of being multiplied on its own, so Desconto and
  // Total add up exactly to Base. For 100,00 at 10 % they are 10,00 and 90,00.
  d.Total = Currency::deBruto(Base.bruto() - d.Desconto.bruto());
  return d;
}

// The message that stops a change of values once payments exist; the number in brackets tells the
// user which entries to remove first. The type "ERRO" goes with the text for whoever displays it.
AvisoMovimento AvisoDescontoComFinanceiro(const QString& Apelido, const QString& Numero) {
  AvisoMovimento a;
  a.Texto = Apelido +
            QStringLiteral(" não é possível alterar valores de um movimento que já tenha pagamentos associados "
                           "a ela, para tal é necessário excluir todos os pagamentos referentes a [") +
            Numero + QStringLiteral("] no módulo financeiro.");
  a.Tipo = QStringLiteral("ERRO");
  return a;
}

// Lists the picture of each button: the control's name, an image name and an icon name to go with
// it. The fixed part is the same for all sessions; two buttons are added by system and module.
QList<FiguraBotaoMovimento> FigurasBotoesMovimento(const QString& Sistema, const QString& Modulo) {
  QList<FiguraBotaoMovimento> l{
      {"BtHelp", "\\PeqHelpF1", "help-browser"},
      {"BtClientePotencial", "\\PeqClientePotencial", "contact-new"},
      {"SaidaGeral", "\\PeqSair", "system-log-out"},
      {"BtValidade", "\\PeqValidade", "office-calendar"},
      {"BtMenuCliente", "\\PeqClientes", "system-users"},
      {"BtExcluir", "\\PeqExcluir", "edit-delete"},
      {"BtCancelar", "\\peqcancelar", "process-stop"},
      {"CalcularPreco", "\\peqcalcularpreco", "desenho-moeda"},
      {"BtFornecedor", "\\peqfornecedor", "x-office-address-book"},
      {"VerProdutos", "\\PeqProdutos", "system-search"},
      {"BtBoleto", "\\PeqBoleto", "desenho-barras"},
      {"BtExpedicao", "\\PeqExpedicao", "desenho-caminhao"},
      {"BtMenuEstoque", "\\PeqEstoque", "package-x-generic"},
      {"BtCalcular", "\\Peqcalculo", "accessories-calculator"},
      {"PreviewGeral", "\\PeqPreview", "document-print-preview"},
      {"BtGerarXml", "\\nfegerarxml", "text-html"},
      {"BtImprimir", "\\Peqimprimir", "printer"},
      {"BtKit", "\\Peqkit", "zip"},
      {"BtTransfere", "\\PeqTransfere", "mail-forward"},
      {"BtClonar", "\\PeqClonar", "edit-copy"},
      {"BtSerie", "\\PeqNserie", "emblem-symbolic-link"},
      {"BtVidro", "\\PeqCorte", "edit-cut", false, true},
      {"BtHistorico", "\\PeqHistorico", "x-office-calendar"},
      {"BtAtivo", "\\PeqAtivo", "go-home"},
      {"BtCancelaVenda", "\\PeqCancelaVenda", "desenho-proibido"},
      {"BtCapturaXmlCompra", "\\PeqXml", "document-open"},
      {"BtGravar", "\\Peqgravar", "document-save"},
      {"BtPisCofins", "\\Peqpis", "emblem-important"},
      {"BtOrvanta", "\\Peqorvanta", "start-here"},
      {"BtEtiqueta", "\\Peqetiqueta", "emblem-favorite"},
      {"BtComoPagar", "\\Peqpagamento", "desenho-dinheiro"},
      {"BtConverter", "\\PeqConverte", "edit-redo"},
      {"FiltroOn", "\\PeqFiltroOn", "edit-find"},
      {"FiltroOff", "\\PeqFiltroOff", "edit-clear"},
      {"BtRefresh", "\\Peqrefresh", "view-refresh"},
      {"BtIncluir", "\\Peqincluir", "list-add"},
      {"BtNfeSe", "\\PeqNfes", "x-office-presentation"},
      {"BtNfe", "\\PeqNfe", "x-office-document"},
      {"BtNfc", "\\PeqNfce", "text-x-generic"},
  };
  // Only the module is raised to capitals; the system's name is compared as written.
  const QString modulo = Modulo.toUpper();
  // BtGrade depends on the system or on one of three modules.
  if (Sistema == u"Producao" || Sistema == u"Erp" || modulo == u"KELVOR CAIXA" || modulo == u"KELVOR HALVANI CAIXA" ||
      modulo == u"KELVOR HALVANI ESTOQUE")
    l.append({"BtGrade", "\\peqgrade", "x-office-spreadsheet"});
  // The system has no say for BtEntrega, so a session of the system "Erp" with another module gets
  // BtGrade but not this one. The cloud's module name is compared with the capitals made above, so
  // the constant has to be in capitals too.
  if (modulo == u"KELVOR CAIXA" || modulo == u"KELVOR HALVANI CAIXA" || modulo == u"KELVOR HALVANI ESTOQUE" ||
      modulo == QLatin1String(kModuloNuvem))
    l.append({"BtEntrega", "\\btn\\caixa\\peqentrega", "desenho-carro", true});
  return l;
}

// Whole days between two moments, rounded down for negative spans as well: 90000 seconds give 1
// and -1 second gives -1.
qint64 DiasDeLocacao(qint64 Segundos) {
  const qint64 dia = 86400;
  // Integer division in C++ cuts towards zero, so a negative span is turned positive, rounded up
  // and negated. For -86401 that is (86401 + 86399) / 86400 = 2, hence -2, while exactly -86400
  // stays at -1.
  return Segundos >= 0 ? Segundos / dia : -((-Segundos + dia - 1) / dia);
}

// The same count as DiasDeLocacao done by the database; floor also rounds down below zero. The two
// must change together, or the screen and the queries would disagree. A missing start or end gives
// null instead of 0.
QString SqlDiasDeLocacao() {
  return QStringLiteral("case when inicioservico is null or terminoservico is null then null else "
                        "floor(timestampdiff(second,inicioservico,terminoservico)/86400) end");
}

// Tells whether the line's discount is per unit and not for the whole line. Blanks and small
// letters are accepted, so " a" counts as "A".
bool DescontoDeCadaUnidade(const QString& TipoLinha) {
  const QString t = TipoLinha.trimmed().toUpper();
  return t == u"A" || t == u"L";
}

// The discount of a whole line as an SQL expression, with the same two kinds as
// DescontoDeCadaUnidade. For them the unit's discount is multiplied by the quantity not cancelled
// and by the days, at least 1. A discount of 2,00 with qtde 5, 1 cancelled and 3 days is 2 * 4 * 3
// = 24,00; without dates it is 8,00. For the other kinds vldesconto is already the line's, so it
// stays 2,00.
QString SqlDescontoDaLinha() {
  // Each column passes through coalesce because one null would make the whole product null and
  // drop the line from a sum.
  return QStringLiteral("case when upper(trim(coalesce(tipo,''))) in ('A','L') then coalesce(vldesconto,0)*"
                        "(coalesce(qtde,0)-coalesce(qtd_cancelado,0))*greatest(coalesce(") +
         SqlDiasDeLocacao() + QStringLiteral(",0),1) else coalesce(vldesconto,0) end");
}
