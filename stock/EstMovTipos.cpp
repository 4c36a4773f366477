/*
 * Keeps one constant table of the stock document types and answers the questions asked about them
 * by scanning it. The usual path starts in TiposOferecidos, which asks the view rights and returns
 * sorted combo texts; TipoInicial picks one of them, and TipoDoTexto turns the chosen text back
 * into a TipoMovimento. From there a type leads to its entry through DadosDoTipo, and to its
 * tables through TabelasDoTipo. TipoDoNumero takes another way in, from a document number, with a
 * prefix list of its own. The only shared state is the catalogue, built on first use and constant
 * afterwards, so the functions can be called in any order.
 */
#include "stock/EstMovTipos.h"

#include <algorithm>

#include "common/core/UntFuncoesGenericas_Texto.h"

// The catalogue's helpers, in a namespace of this unit's own.
namespace catalogomov {

using B = BotaoDoTipo;
using P = PermissaoDoTipo;
using D = DataInicialDoTipo;
using T = TipoMovimento;

// Only the pointer is kept, not the characters, so the argument must outlive the catalogue. The
// string literals used below do; the buffer of a temporary string would not.
constexpr B chave(const char* d) { return {B::Chave, d}; }
// Differs from chave in the mode alone. The same right name in both leads the button through
// different handling, so exchanging one for the other is a change of behaviour.
constexpr B porChave(const char* d) { return {B::PorChave, d}; }
constexpr B kSempre{B::Sempre, ""};
constexpr B kNunca{B::Nunca, ""};
constexpr B kLivre{B::Livre, ""};
constexpr B kOculto{B::Oculto, ""};
// Buttons, permissions and start dates are separate structs with separate Modo enums. Passing a
// button constant where a permission is expected therefore fails to compile instead of taking a
// wrong meaning.
constexpr P pode(const char* d) { return {P::Chave, d}; }
constexpr P kPodeSempre{P::Sempre, ""};
constexpr P kPodeNunca{P::Nunca, ""};
constexpr D retroativo(const char* d) { return {D::Chave, d}; }
constexpr D kDestravada{D::Destravada, ""};
constexpr D kLimpa{D::Limpa, ""};

constexpr RegraNome kCli = RegraNome::Cliente;
constexpr RegraNome kFor = RegraNome::Fornecedor;

// One entry, in the columns of the catalogue: identity; texts; buttons (include,
// delete, history, preview, print, convert, cancel, payment, serials); keys and
// permissions. A caption start "" is the combo text followed by " (Qtde Itens=".
TipoCatalogo tipo(T t, const char* texto, const char* codigo, const char* prefixo, bool numera, bool os,
                  const char* ver, const char* nome, RegraNome regra, int ajuda, const char* rotulo,
                  const char* legenda, const char* titulo, bool tituloConfig, B inc, B exc, B hist, B vis, B imp, B conv,
                  B canc, B pag, B serie, const char* dirExcluir, const char* dirCancelar, const char* dicaCancelar,
                  P alt, P valor, P data, D inicio) {
  // Starts from the defaults in the header, and each field is then overwritten. A field added to
  // TipoCatalogo keeps its default in the whole catalogue until it gets a parameter and an
  // assignment here.
  TipoCatalogo c;
  // The key DadosDoTipo searches by. A second entry with the same value would never be reached,
  // since the scan stops at the first.
  c.Tipo = t;
  // More than a label: TipoDoTexto matches it, ChaveImpressaoDoTipo returns it as a key,
  // TipoInicial repeats some of these texts, and TipoDeEntrada in the transfer rules compares with
  // "Compra" and "Entrada Interna". A renamed text must be followed in those places.
  c.Texto = texto;
  // Not unique by itself: Cancelada and OrcamentoCancelado both use "C". The tables tell them
  // apart, the first being read from venda and the second from os, so a code must be read together
  // with its table.
  c.Codigo = codigo;
  // TipoDoNumero does not read this field; it repeats the prefixes in its own list. A new or
  // changed prefix has to be entered in both.
  c.Prefixo = prefixo;
  // False for the cancelled quotation and the cancelled reservation, whose "OC-" and "RC-"
  // TipoDoNumero still recognises.
  c.PrefixoNumera = numera;
  // Set for Orcamento, OrcamentoCancelado and OrdemServico. ItensNaOs and TabelasDoTipo take their
  // answer from this flag.
  c.TabelasOs = os;
  // Written in mixed case in the entries. TiposOferecidos lowers it before asking, so
  // "DevClienteVer" is asked as "devclientever".
  c.DireitoVer = ver;
  c.LegendaNome = nome;
  // Independent of the caption above: the text shown over the name column does not select the
  // rule, so changing one leaves the other as it was.
  c.Regra = regra;
  c.Ajuda = ajuda;
  c.Rotulo = rotulo;
  c.Legenda = legenda;
  c.Titulo = titulo;
  // Decides how Titulo is read: false means it is the title itself, as "Venda Consignada"; true
  // means it names a setting, as "TituloVenda". Types may share a setting: Venda and Transportes
  // both name "TituloVenda", so a new value there changes both.
  c.TituloDaConfiguracao = tituloConfig;
  // The nine button parameters follow one another with the same type, so two of them swapped in an
  // entry still compile and only show up as a button obeying the wrong right. Check a new entry
  // against the order of these assignments.
  c.Incluir = inc;
  c.Excluir = exc;
  c.Historico = hist;
  c.Visualizar = vis;
  // Entries give preview and print the same setting, except Reserva and ReservaCancelada, which
  // can be previewed by right while print is kNunca.
  c.Imprimir = imp;
  c.Converter = conv;
  c.Cancelar = canc;
  c.Pagamento = pag;
  c.Serie = serie;
  // Separate from the right on the delete button and not always the same name: the button of
  // Cancelada asks "canceladaexcluir", while its release asks "VendaExcluir".
  c.DireitoExcluir = dirExcluir;
  c.DireitoCancelar = dirCancelar;
  c.DicaCancelar = dicaCancelar;
  c.Alterar = alt;
  // Values have their own permission beside the general one. Expedicao can be altered by right but
  // never in its values, while Consumo and Reserva name the same right for both, so granting it
  // opens the two together.
  c.AlterarValor = valor;
  c.AlterarData = data;
  c.DataInicial = inicio;
  return c;
}

// The names the cloud module gives five types.
struct AliasTipo {
  // UTF-8 bytes, decoded with fromUtf8 wherever they are used. Read as Latin-1, the accented names
  // would match no combo text.
  const char* Texto;
  T Tipo;
};
// Each type appears once here, so the translation works in both directions. A name must not repeat
// a catalogue text of another type, because TipoDoTexto tries this list first and would return the
// alias's type.
constexpr AliasTipo kAliases[] = {{"Transferência Entrada", T::EntradaInterna},
                                  {"Transferência Saída", T::SaidaInterna},
                                  {"Nova Versão", T::PrePedido},
                                  {"Desenvolvimento", T::PedidoCliente},
                                  {"Adesão", T::OrdemServico}};

// An exact comparison: a module name differing in case or spacing counts as another module, and
// then neither the aliases nor Teste are offered.
bool moduloNuvem(const QString& Modulo) { return Modulo == QLatin1String(kModuloNuvem); }

}  // namespace catalogomov

// The list is a local static, built once on the first call (an initialisation C++ makes
// thread-safe) and never changed. References to it or to its entries stay valid until the program
// ends.
const QList<TipoCatalogo>& CatalogoMovimento() {
  using namespace catalogomov;
  // Some entries borrow the rights of another type. Teste uses Locacao's rights for its buttons
  // and edits, with only its view right its own, and ReservaCancelada deletes under
  // "reservaexcluir". Changing such a right for one type changes it for the other too.
  static const QList<TipoCatalogo> c{
      tipo(T::Cancelada, "Cancelada", "C", "", false, false, "canceladaver", "Cliente [F3]", kCli, 207, "CANCEL",
           "Vendas Canceladas (Qtde Itens=", "Venda Cancelada", false, kNunca, chave("canceladaexcluir"), kLivre,
           chave("canceladaimprimir"), chave("canceladaimprimir"), kNunca, kOculto, kNunca, kOculto, "VendaExcluir", "",
           "", kPodeNunca, kPodeNunca, kPodeNunca, retroativo("canceladaretroativo")),
      tipo(T::Compra, "Compra", "2", "CP-", true, false, "compraver", "Fornecedor [F3]", kFor, 187, "COMPRAS",
           "Compra de Produtos (Qtde Itens=", "TiTuloCompra", true, chave("compraincluir"), chave("compraexcluir"),
           chave("CompraHistorico"), chave("compraimprimir"), chave("compraimprimir"), kNunca, kOculto, kSempre,
           chave("compranumeroserie"), "CompraExcluir", "", "", pode("compraalterar"), pode("compravalor"),
           pode("compramudaantigo"), retroativo("compraretroativo")),
      tipo(T::CompraConsignada, "Compra Consignada", "F", "CC-", true, false, "compraconsignadaver", "Fornecedor [F3]",
           kFor, 0, "CONSIGNA", "Compra Consignada de Produtos (Qtde Itens=", "Compra Consignada", false,
           chave("compraconsignadaincluir"), chave("compraconsignadaexcluir"), kLivre, chave("compraconsignadaimprimir"),
           chave("compraconsignadaimprimir"), kNunca, kOculto, kSempre, kOculto, "compraconsignadaexcluir", "", "",
           pode("compraconsignadaalterar"), pode("compraconsignadavalor"), pode("compraconsignadamudaantigo"),
           kDestravada),
      tipo(T::Consumo, "Consumo", "U", "US-", true, false, "consumover", "Fornecedor [F3]", kCli, 0, "CONSUMO",
           "Consumo (Qtde Itens=", "Consumo", false, chave("consumoincluir"), chave("consumoexcluir"),
           chave("consumohistorico"), chave("consumoImprimir"), chave("consumoImprimir"), kNunca, kOculto, kSempre,
           kOculto, "consumoexcluir", "", "", pode("consumoalterar"), pode("consumoalterar"), kPodeSempre,
           retroativo("consumoretroativo")),
      tipo(T::DevolucaoVendaConsignada, "Devolução Venda Consignada", "B", "CD-", true, false, "DevConsignacaoVer",
           "Cliente", kCli, 0, "DEVOLVE", "Devolução de Consignação (Qtde Itens=", "Consignação Devolvida", false,
           chave("DevConsignacaoIncluir"), chave("devconsignacaoexcluir"), chave("devconsignacaohistorico"),
           chave("devconsignacaoimprimir"), chave("devconsignacaoimprimir"), chave("devconsignacaoconverter"), kOculto,
           kNunca, kOculto, "devconsignacaoexcluir", "", "", pode("devconsignacaoalterar"), pode("devconsignacaovalor"),
           pode("devconsignacaomudaantigo"), retroativo("devconsignacaoretroativo")),
      tipo(T::DevolucaoCliente, "Devolução do Cliente", "7", "DV-", true, false, "DevClienteVer", "Cliente [F3]", kCli,
           205, "DEVOLVE", "Devolução do Cliente (Qtde Itens=", "TituloDevCliente", true, chave("DevClienteIncluir"),
           chave("DevClienteExcluir"), chave("DevClienteHistorico"), chave("devclienteimprimir"),
           chave("devclienteimprimir"), kNunca, chave("devclientecancelar"), kNunca,
           chave("devolucaoclientenumeroserie"), "DevClienteExcluir", "devclientecancelar", "",
           pode("devclientealterar"), pode("devclientevalor"), pode("devclientemudaantigo"),
           retroativo("devclienteretroativo")),
      tipo(T::DevolucaoFornecedor, "Devolução para Fornecedor", "8", "DF-", true, false, "DevFornecedorVer",
           "Fornecedor [F3]", kFor, 206, "DEVOLVE", "Devolução pro Fornecedor (Qtde Itens=", "TituloDevFornecedor",
           true, chave("DevFornecedorIncluir"), chave("DevFornecedorExcluir"), chave("DevFornecedorHistorico"),
           chave("devfornecedorimprimir"), chave("devfornecedorimprimir"), kNunca, chave("devfornecedorcancelar"),
           kNunca, chave("devolucaofornecedornumeroserie"), "DevFornecedorExcluir", "devfornecedorcancelar", "",
           pode("devfornecedoralterar"), kPodeSempre, pode("devfornecedormudaantigo"),
           retroativo("devolucaofornecedorretroativo")),
      tipo(T::EntradaInterna, "Entrada Interna", "4", "EI-", true, false, "InternoEntVer", "Fornecedor [F3]", kFor, 203,
           "INTERNO", "", "TituloEntInterna", true, chave("InternoEntIncluir"), chave("InternoEntExcluir"),
           chave("InternoEntHistorico"), chave("InternoEntImprimir"), chave("InternoEntImprimir"), kNunca, kOculto,
           kSempre, chave("entradainternanumeroserie"), "InternoEntExcluir", "", "", pode("internoentalterar"),
           pode("internoentvalor"), pode("internoentmudaantigo"), retroativo("internoentretroativo")),
      tipo(T::Expedicao, "Expedição", "E", "EX-", true, false, "ExpedicaoVer", "Cliente", kCli, 0, "EXPEDIR",
           "Expedição (Qtde Itens=", "Expedição", false, kNunca, chave("expedicaoexcluir"), chave("expedicaohistorico"),
           chave("expedicaoimprimir"), chave("expedicaoimprimir"), kNunca, kOculto, kNunca, kOculto, "ExpedicaoExcluir",
           "", "", pode("expedicaoalterar"), kPodeNunca, kPodeNunca, retroativo("expedicaoretroativo")),
      tipo(T::FreteRemessa, "Frete / Remessa", "S", "FR-", true, false, "fretever", "Fornecedor [F3]", kFor, 0, "FRETE",
           "Frete Sintegra (Qtde Itens=", "TiTuloCompra", true, chave("FreteIncluir"), chave("freteexcluir"),
           chave("fretehistorico"), chave("freteimprimir"), chave("freteimprimir"), kNunca, kOculto, kSempre, kOculto,
           "freteexcluir", "", "", pode("fretealterar"), pode("fretevalor"), pode("fretemudaantigo"), kDestravada),
      tipo(T::GradeEntrada, "Grade Entrada", "I", "GE-", true, false, "gradeentradaver", "", kCli, 0, "GRADE ENT",
           "Grade Entrada (Qtde Itens=", "Grade Entrada", false, chave("gradeentradaincluir"),
           chave("gradeentradaexcluir"), chave("gradeentradaHistorico"), chave("gradeentradaImprimir"),
           chave("gradeentradaImprimir"), kNunca, kOculto, kNunca, kOculto, "gradeentradaexcluir", "", "",
           pode("gradeentradaalterar"), pode("gradeentradaalteravalor"), pode("gradeentradaalteradata"),
           retroativo("gradeentradaretroativo")),
      tipo(T::GradeSaida, "Grade Saída", "M", "GS-", true, false, "gradesaidaver", "", kCli, 0, "GRADE SAI",
           "Grade Saída (Qtde Itens=", "Grade sáida", false, chave("gradesaidaincluir"), chave("gradesaidaexcluir"),
           chave("gradesaidaHistorico"), chave("gradesaidaImprimir"), chave("gradesaidaImprimir"), kNunca, kOculto,
           kNunca, kOculto, "gradesaidaexcluir", "", "", pode("gradesaidaalterar"), pode("gradesaidaalteravalor"),
           pode("gradesaidaalteradata"), retroativo("gradesaidaretroativo")),
      tipo(T::Locacao, "Locação", "L", "LO-", true, false, "locacaover", "Cliente [F3]", kCli, 0, "LOCAÇÃO",
           "Locação (Qtde Itens=", "Locação", false, chave("locacaoincluir"), chave("locacaoexcluir"), kOculto,
           chave("locacaoimprimir"), chave("locacaoimprimir"), chave("locacaoconverter"), chave("locacaocancelar"),
           kSempre, kOculto, "locacaoexcluir", "locacaocancelar", "Cancelar Locação", pode("locacaoalterar"),
           pode("locacaoalteravalor"), pode("locacaomudaantigo"), kDestravada),
      tipo(T::Orcamento, "Orçamento", "3", "OR-", true, true, "orcamentover", "Cliente [F3] Potencial [F4]", kCli, 200,
           "ORÇAR", "Orçamento para Cliente (Qtde Itens=", "TituloOrcamento", true, chave("OrcamentoIncluir"),
           chave("OrcamentoExcluir"), kOculto, chave("orcamentoimprimir"), chave("orcamentoimprimir"),
           porChave("orcamentoconverter"), kOculto, chave("orcamentolancarpagamento"), kOculto, "OrcamentoExcluir", "",
           "", pode("OrcamentoAlterar"), pode("orcamentovalor"), pode("orcamentomudaantigo"), kDestravada),
      // The quotations a cancellation leaves in os with the code "C": seen, printed
      // and deleted under the quotation's keys, never changed.
      tipo(T::OrcamentoCancelado, "Orçamento Cancelado", "C", "OC-", false, true, "orcamentocanceladover",
           "Cliente [F3] Potencial [F4]", kCli, 200, "ORÇ.CANCEL", "Orçamento Cancelado (Qtde Itens=",
           "Orçamento Cancelado", false, kNunca, chave("OrcamentoExcluir"), kOculto, chave("orcamentoimprimir"),
           chave("orcamentoimprimir"), kNunca, kNunca, kNunca, kOculto, "OrcamentoExcluir", "", "", kPodeNunca,
           kPodeNunca, kPodeNunca, kDestravada),
      tipo(T::OrdemServico, "Ordem de Serviço", "0", "OS-", true, true, "osver", "Cliente [F3]", kCli, 197, "SERVIÇO",
           "Ordem de Serviço (Qtde Itens=", "TituloOrdemServico", true, kSempre, chave("osexcluir"), kLivre,
           chave("osimprimir"), chave("osimprimir"), kNunca, chave("oscancelar"), kSempre, kOculto, "OsExcluir",
           "oscancelar", "Cancelar Ordem de Serviço", pode("osalterar"), pode("osalteravalor"), pode("osmudaantigo"),
           retroativo("osretroativo")),
      tipo(T::PedidoCliente, "Pedido Cliente", "6", "PD-", true, false, "pedidover", "Cliente [F3] Revenda [F4]", kCli,
           202, "PEDIDO", "Pedido de Cliente (Qtde Itens=", "TituloPedido", true, porChave("pedidoincluir"),
           porChave("pedidoexcluir"), chave("pedidohistorico"), chave("pedidoimprimir"), chave("pedidoimprimir"),
           chave("pedidoconverter"), porChave("pedidocancelar"), kSempre, chave("pedidonumeroserie"), "PedidoExcluir",
           "pedidocancelar", "Cancelar Pedido de Cliente", pode("pedidoalterar"), pode("pedidovalor"),
           pode("pedidomudaantigo"), retroativo("pedidoretroativo")),
      tipo(T::PedidoFornecedor, "Pedido para Fornecedor", "9", "PF-", true, false, "PedidoFornVer", "Fornecedor [F3]",
           kFor, 201, "PED.FORN", "Pedido para Fornecedor (Qtde Itens=", "Pedido Fornecedor", false,
           chave("PedidoFornIncluir"), chave("PedidoFornExcluir"), kLivre, chave("PedidoFornImprimir"),
           chave("PedidoFornImprimir"), chave("pedidofornconverter"), kOculto, kSempre, kOculto, "PedidoFornExcluir", "",
           "", pode("pedidofornalterar"), pode("pedidofornvalor"), pode("pedidofornmudaantigo"),
           retroativo("pedidofornretroativo")),
      tipo(T::Perdas, "Perdas", "P", "PE-", true, false, "perdaver", "Cliente [F3]", kCli, 0, "PERDA",
           "Perda (Qtde Itens=", "Perda", false, chave("perdaincluir"), chave("perdaexcluir"), chave("perdaHistorico"),
           chave("perdaImprimir"), chave("perdaImprimir"), kNunca, kOculto, kSempre, kOculto, "perdaexcluir", "", "",
           pode("perdaalterar"), pode("perdaalteravalor"), pode("perdaalteradata"), retroativo("perdaretroativo")),
      // Its edits follow its own include right.
      tipo(T::PrePedido, "Pré-Pedido", "D", "PP-", true, false, "prepedidover", "Cliente [F3]", kCli, 0, "PRÉ-PEDIDO",
           "Pré-Pedido para Cliente (Qtde Itens=", "Pré-Pedido", false, porChave("prepedidoincluir"),
           chave("prepedidoexcluir"), kOculto, porChave("prepedidoimprimir"), porChave("prepedidoimprimir"),
           chave("prepedidoconverter"), porChave("prepedidocancelar"), porChave("prepedidopagar"), kOculto,
           "prepedidoexcluir", "prepedidocancelar", "", pode("prepedidoincluir"), pode("prepedidovalor"),
           pode("prepedidodata"), kDestravada),
      tipo(T::Reserva, "Reserva", "H", "RS-", true, false, "reservaver", "Cliente [F3]", kCli, 0, "RESERVA",
           "Reserva (Qtde Itens=", "Reserva", false, chave("reservaincluir"), chave("reservaexcluir"), kNunca,
           chave("reservaImprimir"), kNunca, chave("reservaconverter"), kOculto, kNunca, kOculto, "reservaexcluir", "",
           "", pode("reservaalterar"), pode("reservaalterar"), kPodeSempre, kLimpa),
      tipo(T::ReservaCancelada, "Reserva Cancelada", "J", "RC-", false, false, "reservacanceladaver", "Cliente [F3]",
           kCli, 0, "RES.CANCEL", "Reserva Cancelada (Qtde Itens=", "Reserva", false, kNunca, chave("reservaexcluir"),
           kNunca, chave("reservacanceladaImprimir"), kNunca, kNunca, kOculto, kNunca, kOculto, "reservaexcluir", "", "",
           kPodeNunca, kPodeNunca, kPodeNunca, kLimpa),
      tipo(T::SaidaInterna, "Saída Interna", "5", "SI-", true, false, "InternoSaiVer", "Cliente [F3] Destino", kCli,
           204, "INTERNO", "", "TituloSaiInterna", true, chave("InternoSaiIncluir"), chave("InternoSaiExcluir"),
           chave("InternoSaiHistorico"), chave("InternoSaiImprimir"), chave("InternoSaiImprimir"), kNunca,
           chave("InternaSaiCancelar"), kSempre, chave("saidainternanumeroserie"), "InternoSaiExcluir",
           "InternaSaiCancelar", "Cancelar ", pode("internosaialterar"), pode("internosaivalor"),
           pode("internasaimudaantigo"), retroativo("internosairetroativo")),
      tipo(T::Teste, "Teste", "W", "TE-", true, false, "TesteVer", "Cliente [F3]  Potencial [F4]", kCli, 0, "TESTE",
           "Teste (Qtde Itens=", "Teste", false, chave("locacaoincluir"), chave("locacaoexcluir"), kOculto,
           chave("locacaoimprimir"), chave("locacaoimprimir"), chave("locacaoconverter"), chave("locacaocancelar"),
           kNunca, kOculto, "locacaoexcluir", "locacaocancelar", "", pode("locacaoalterar"), pode("locacaoalteravalor"),
           pode("locacaomudaantigo"), kDestravada),
      tipo(T::Transportes, "Transportes", "T", "TR-", true, false, "transportesver", "Cliente [F3]", kCli, 0,
           "TRANSPORTE", "Transportes (Qtde Itens=", "TituloVenda", true, chave("transportesincluir"),
           chave("transportesexcluir"), kLivre, chave("transportesimprimir"), chave("transportesimprimir"), kNunca,
           chave("transportescancelar"), kSempre, kOculto, "transportesexcluir", "transportescancelar", "",
           pode("transportesalterar"), pode("transportesalteravalor"), pode("transportesmudaantigo"), kDestravada),
      tipo(T::Venda, "Venda", "1", "VN-", true, false, "vendaver", "Cliente [F3]", kCli, 186, "VENDAS",
           "Venda de Produtos (Qtde Itens=", "TituloVenda", true, chave("VendaIncluir"), chave("VendaExcluir"),
           chave("vendahistorico"), chave("vendaImprimir"), chave("vendaImprimir"), chave("vendaconverter"),
           chave("vendacancelar"), kSempre, chave("vendanumeroserie"), "VendaExcluir", "vendacancelar",
           "Cancelar Venda", pode("vendaalterar"), pode("VendaValor"), pode("VendaMudaAntigo"),
           retroativo("vendaretroativo")),
      tipo(T::VendaConsignada, "Venda Consignada", "A", "VC-", true, false, "consignacaover", "Cliente [F3]", kCli, 0,
           "CONSIGNA", "Venda Consignada de Produtos (Qtde Itens=", "Venda Consignada", false,
           chave("consignacaoincluir"), chave("consignacaoexcluir"), kOculto, chave("consignacaoimprimir"),
           chave("consignacaoimprimir"), chave("consignacaoconverter"), chave("consignacaocancelar"), kSempre, kOculto,
           "consignacaoexcluir", "consignacaocancelar", "Cancelar Consignação", pode("consignacaoalterar"),
           pode("consignacaoalteravalor"), pode("consignacaomudaantigo"), kDestravada),
  };
  return c;
}

// Finds the entry by its Tipo field, not by position, so the order of the catalogue does not
// affect the result. It returns a reference in every case, and callers need no null check.
const TipoCatalogo& DadosDoTipo(TipoMovimento Tipo) {
  // Holds the header's defaults: hidden buttons, edits never allowed, an unlocked start date and
  // the venda tables. Being static, it can be returned by reference like a real entry.
  static const TipoCatalogo nenhum;
  for (const TipoCatalogo& c : CatalogoMovimento())
    if (c.Tipo == Tipo) return c;
  return nenhum;
}

// Takes no module, so an alias is understood whichever module is running. The comparison is exact,
// accents and case included: "venda" does not find "Venda".
TipoEscolhido TipoDoTexto(const QString& Texto) {
  TipoEscolhido e;
  // Stored before the search, so a text that matches nothing still comes back to the caller beside
  // Nenhum.
  e.Texto = Texto;
  for (const catalogomov::AliasTipo& a : catalogomov::kAliases)
    if (Texto == QString::fromUtf8(a.Texto)) {
      // The alias resolves to the real type while Texto keeps what was shown: "Adesão" gives
      // OrdemServico, Texto "Adesão" and Alias true.
      e.Tipo = a.Tipo;
      e.Alias = true;
      return e;
    }
  for (const TipoCatalogo& c : CatalogoMovimento())
    if (Texto == QString::fromUtf8(c.Texto)) {
      e.Tipo = c.Tipo;
      return e;
    }
  return e;
}

// The inverse of TipoDoTexto. Under the cloud module PrePedido gives "Nova Versão", which
// TipoDoTexto reads back as PrePedido; elsewhere it gives "Pré-Pedido", which leads to the same
// type.
QString TextoDoTipo(TipoMovimento Tipo, const QString& Modulo) {
  if (catalogomov::moduloNuvem(Modulo))
    for (const catalogomov::AliasTipo& a : catalogomov::kAliases)
      if (a.Tipo == Tipo) return QString::fromUtf8(a.Texto);
  // Also reached under the cloud module by the types that have no alias.
  return QString::fromUtf8(DadosDoTipo(Tipo).Texto);
}

// Ignores the module on purpose of its result: OrdemServico gives "Ordem de Serviço" even where
// the combo shows "Adesão", so both names lead to the same key.
QString ChaveImpressaoDoTipo(TipoMovimento Tipo) { return QString::fromUtf8(DadosDoTipo(Tipo).Texto); }

// Works from the text alone, with no database read. The search is case-sensitive, so "vn-15" gives
// Nenhum, as does an empty text.
TipoMovimento TipoDoNumero(const QString& Numero) {
  // A list apart from the catalogue because its order matters: it decides between two prefixes
  // found in one text.
  static constexpr struct {
    const char* Prefixo;
    TipoMovimento Tipo;
  } ordem[] = {{"TE-", TipoMovimento::Teste},           {"VN-", TipoMovimento::Venda},           {"CP-", TipoMovimento::Compra},
               {"SI-", TipoMovimento::SaidaInterna},    {"OR-", TipoMovimento::Orcamento},       {"OC-", TipoMovimento::OrcamentoCancelado},
               {"OS-", TipoMovimento::OrdemServico},    {"EI-", TipoMovimento::EntradaInterna},  {"PP-", TipoMovimento::PrePedido},
               {"PD-", TipoMovimento::PedidoCliente},   {"PF-", TipoMovimento::PedidoFornecedor}, {"DF-", TipoMovimento::DevolucaoFornecedor},
               {"DV-", TipoMovimento::DevolucaoCliente}, {"VC-", TipoMovimento::VendaConsignada}, {"FR-", TipoMovimento::FreteRemessa},
               {"TR-", TipoMovimento::Transportes},     {"CC-", TipoMovimento::CompraConsignada}, {"RS-", TipoMovimento::Reserva},
               {"RC-", TipoMovimento::ReservaCancelada}, {"GE-", TipoMovimento::GradeEntrada},   {"GS-", TipoMovimento::GradeSaida},
               {"PE-", TipoMovimento::Perdas}};
  // The list's order wins, not the position in the text: "OR-10 VN-20" gives Venda, because "VN-"
  // is tried before "OR-".
  for (const auto& o : ordem)
    if (Numero.contains(QLatin1String(o.Prefixo))) return o.Tipo;
  return TipoMovimento::Nenhum;
}

// Sorts the caller's list in place. It works on the texts as shown, so aliases take their place by
// their own letters.
void OrdenaTextosTipo(QStringList& Textos) {
  std::stable_sort(Textos.begin(), Textos.end(), [](const QString& a, const QString& b) {
    // With accents removed, "Orçamento" compares as "Orcamento" and comes before "Ordem de
    // Serviço". By raw character codes the "ç" would sort after the "d" and reverse the two.
    const int c = RemoveAcentos(a).compare(RemoveAcentos(b), Qt::CaseInsensitive);
    // Texts that differ only in case or accents are ordered by their raw characters, so the result
    // does not depend on the order they arrived in.
    return c != 0 ? c < 0 : a < b;
  });
}

// Calls TemDireito at most once for each type, with the lowered view right, and collects the texts
// of those granted. The local list of types is separate from the catalogue: a type added only to
// the catalogue is never offered.
QStringList TiposOferecidos(const std::function<bool(const QString&)>& TemDireito, const QString& Modulo) {
  // The order the rights are asked in; the combo sorts what they offer.
  static constexpr TipoMovimento ordem[] = {TipoMovimento::EntradaInterna,  TipoMovimento::SaidaInterna,   TipoMovimento::Teste,
                                TipoMovimento::Reserva,         TipoMovimento::ReservaCancelada, TipoMovimento::GradeSaida,
                                TipoMovimento::GradeEntrada,    TipoMovimento::Transportes,    TipoMovimento::Consumo,
                                TipoMovimento::Cancelada,       TipoMovimento::Compra,         TipoMovimento::PrePedido,
                                TipoMovimento::PedidoCliente,   TipoMovimento::OrdemServico,   TipoMovimento::FreteRemessa,
                                TipoMovimento::CompraConsignada, TipoMovimento::Orcamento,     TipoMovimento::DevolucaoVendaConsignada,
                                TipoMovimento::Locacao,         TipoMovimento::OrcamentoCancelado, TipoMovimento::PedidoFornecedor,
                                TipoMovimento::DevolucaoCliente, TipoMovimento::DevolucaoFornecedor, TipoMovimento::Expedicao,
                                TipoMovimento::VendaConsignada, TipoMovimento::Perdas,         TipoMovimento::Venda};
  QStringList r;
  for (TipoMovimento t : ordem) {
    // Tested before the right, so outside the cloud module TemDireito is not even called for
    // Teste, and holding its right does not bring it up.
    if (t == TipoMovimento::Teste && !catalogomov::moduloNuvem(Modulo)) continue;
    // An empty TemDireito is tested first, since calling an empty std::function throws. Without
    // one nothing is offered and the result is an empty list.
    if (TemDireito && TemDireito(QString::fromUtf8(DadosDoTipo(t).DireitoVer).toLower()))
      r << TextoDoTipo(t, Modulo);
  }
  // Sorted only after the texts are chosen, because the module changes them: PrePedido sorts under
  // N as "Nova Versão" and under P as "Pré-Pedido".
  OrdenaTextosTipo(r);
  return r;
}

// Preference goes by the fixed list, not by the order of the combo: offered "Compra" and
// "Orçamento", it returns "Orçamento".
QString TipoInicial(const QStringList& Oferecidos) {
  // "Adesão" is here because the cloud module offers OrdemServico under that name, where "Ordem de
  // Serviço" would not be found. The other aliases have no preference and are reached only as the
  // first text offered.
  for (const char* t : {"Venda", "Orçamento", "Orçamento Cancelado", "Compra", "Ordem de Serviço", "Adesão"})
    if (Oferecidos.contains(QString::fromUtf8(t))) return QString::fromUtf8(t);
  // The empty test must come first, as first() requires a list with at least one element. A user
  // with no type offered gets a null string, which callers have to expect.
  return Oferecidos.isEmpty() ? QString() : Oferecidos.first();
}

bool ItensNaOs(TipoMovimento Tipo) { return DadosDoTipo(Tipo).TabelasOs; }

// The type picks the pair and Historico picks its active or history form: Orcamento in history
// gives oshst and osdethst, while Venda in use gives venda and vendadet. Header and detail always
// come from the same pair.
TabelasMovimento TabelasDoTipo(TipoMovimento Tipo, bool Historico) {
  if (ItensNaOs(Tipo))
    return Historico ? TabelasMovimento{QStringLiteral("oshst"), QStringLiteral("osdethst")}
                     : TabelasMovimento{QStringLiteral("os"), QStringLiteral("osdet")};
  // The fallback for types without the os flag, which includes Nenhum, since its empty entry has
  // TabelasOs false.
  return Historico ? TabelasMovimento{QStringLiteral("movihst"), QStringLiteral("dethst")}
                   : TabelasMovimento{QStringLiteral("venda"), QStringLiteral("vendadet")};
}
