// The type catalogue and the per-type setup of the movement screen against the
// catalogue's tables: one table of every type and alias with its code, tables,
// title, supervisor keys, the state of each button with every right and with
// none, the edit permissions and the start-date lock; the columns the setup
// dresses; the combo built from the rights; the type of a document number.
#include <QSet>

#include "platform/KvAbort.h"
#include "stock/tests/EstMovTeste.h"

namespace kvtest {
namespace {

// One row of the catalogue as its tables give it. Buttons: "k:key" by the right,
// "p:key" the right asked first, "+" always, "-" never, "l" enabled without a
// right, "h" hidden. Permissions: "k:key", "+", "-". Start date: "k:key", "u"
// unlocked, "c" cleared.
struct LinhaCatalogo {
  // UTF-8 text of the type, decoded with fromUtf8 before use. It is both the text given to
  // configura and the expected ChaveImpressao, so "Desenvolvimento", checked against the row
  // "Pedido Cliente", must still end with "Pedido Cliente" as its print key.
  const char* Texto;
  // Not unique by itself: "C" stands both for "Cancelada" on venda and for "Orçamento Cancelado"
  // on os, so a code identifies a type only together with its table.
  const char* Codigo;
  // Either "venda" or "os". The test derives two more expectations from it: the detail table is
  // this name plus "det", and ItensOs must be true exactly when it is "os".
  const char* Tabela;
  // With the "cfg:" mark the rest is the name of a session setting: "cfg:TituloVenda" is looked up
  // as "TituloVenda" and gives "Nota de Venda" in sessaoDireitos. Without the mark the text itself
  // is the title.
  const char* Titulo;  // "cfg:" the setting's
  // Caption and rule are independent: "Consumo" shows the supplier caption here and still
  // validates as a customer through Regra 'C'.
  const char* Nome;    // caption of the name column ("" hidden)
  // Chooses the validator expected on the column "cliente": 'F' expects CompraFornecedorValidate,
  // and 'C' expects VendaClienteValidate.
  char Regra;          // 'C' customer, 'F' supplier
  // Nine neighbours of the same type, filled by position. Two swapped entries still compile, so a
  // new row has to keep this order, with Cancelar before Pagamento and Serie last.
  const char *Incluir, *Excluir, *Historico, *Visualizar, *Imprimir, *Converter, *Cancelar, *Pagamento, *Serie;
  // Compared with the configured keys letter by letter, case included, which is why "VendaExcluir"
  // and "vendacancelar" keep their different spellings. An empty text means that the type carries
  // no such key.
  const char *DireitoExcluir, *DireitoCancelar;
  // The first three feed the edit permissions and Inicio feeds the start-date lock. Inicio has its
  // own letters: "u" and "c" give the same result with and without rights, while a "k:" entry
  // changes between the two runs.
  const char *Alterar, *Valor, *Data, *Inicio;
};

// Rows are filled by position. Read "Venda" as: code 1 on venda, title from TituloVenda, customer
// rule, buttons that follow their rights except the payment "+", then the two supervisor keys,
// three edit permissions by right and a start date that vendaretroativo unlocks. A field added to
// the struct must be added at the same place in each row.
const LinhaCatalogo kCatalogo[] = {
    {"Cancelada", "C", "venda", "Venda Cancelada", "Cliente [F3]", 'C', "-", "k:canceladaexcluir", "l",
     "k:canceladaimprimir", "k:canceladaimprimir", "-", "h", "-", "h", "VendaExcluir", "", "-", "-", "-",
     "k:canceladaretroativo"},
    {"Compra", "2", "venda", "cfg:TiTuloCompra", "Fornecedor [F3]", 'F', "k:compraincluir", "k:compraexcluir",
     "k:CompraHistorico", "k:compraimprimir", "k:compraimprimir", "-", "h", "+", "k:compranumeroserie", "CompraExcluir",
     "", "k:compraalterar", "k:compravalor", "k:compramudaantigo", "k:compraretroativo"},
    {"Compra Consignada", "F", "venda", "Compra Consignada", "Fornecedor [F3]", 'F', "k:compraconsignadaincluir",
     "k:compraconsignadaexcluir", "l", "k:compraconsignadaimprimir", "k:compraconsignadaimprimir", "-", "h", "+", "h",
     "compraconsignadaexcluir", "", "k:compraconsignadaalterar", "k:compraconsignadavalor",
     "k:compraconsignadamudaantigo", "u"},
    {"Consumo", "U", "venda", "Consumo", "Fornecedor [F3]", 'C', "k:consumoincluir", "k:consumoexcluir",
     "k:consumohistorico", "k:consumoImprimir", "k:consumoImprimir", "-", "h", "+", "h", "consumoexcluir", "",
     "k:consumoalterar", "k:consumoalterar", "+", "k:consumoretroativo"},
    {"Devolução Venda Consignada", "B", "venda", "Consignação Devolvida", "Cliente", 'C', "k:DevConsignacaoIncluir",
     "k:devconsignacaoexcluir", "k:devconsignacaohistorico", "k:devconsignacaoimprimir", "k:devconsignacaoimprimir",
     "k:devconsignacaoconverter", "h", "-", "h", "devconsignacaoexcluir", "", "k:devconsignacaoalterar",
     "k:devconsignacaovalor", "k:devconsignacaomudaantigo", "k:devconsignacaoretroativo"},
    {"Devolução do Cliente", "7", "venda", "cfg:TituloDevCliente", "Cliente [F3]", 'C', "k:DevClienteIncluir",
     "k:DevClienteExcluir", "k:DevClienteHistorico", "k:devclienteimprimir", "k:devclienteimprimir", "-",
     "k:devclientecancelar", "-", "k:devolucaoclientenumeroserie", "DevClienteExcluir", "devclientecancelar",
     "k:devclientealterar", "k:devclientevalor", "k:devclientemudaantigo", "k:devclienteretroativo"},
    {"Devolução para Fornecedor", "8", "venda", "cfg:TituloDevFornecedor", "Fornecedor [F3]", 'F',
     "k:DevFornecedorIncluir", "k:DevFornecedorExcluir", "k:DevFornecedorHistorico", "k:devfornecedorimprimir",
     "k:devfornecedorimprimir", "-", "k:devfornecedorcancelar", "-", "k:devolucaofornecedornumeroserie",
     "DevFornecedorExcluir", "devfornecedorcancelar", "k:devfornecedoralterar", "+", "k:devfornecedormudaantigo",
     "k:devolucaofornecedorretroativo"},
    {"Entrada Interna", "4", "venda", "cfg:TituloEntInterna", "Fornecedor [F3]", 'F', "k:InternoEntIncluir",
     "k:InternoEntExcluir", "k:InternoEntHistorico", "k:InternoEntImprimir", "k:InternoEntImprimir", "-", "h", "+",
     "k:entradainternanumeroserie", "InternoEntExcluir", "", "k:internoentalterar", "k:internoentvalor",
     "k:internoentmudaantigo", "k:internoentretroativo"},
    {"Expedição", "E", "venda", "Expedição", "Cliente", 'C', "-", "k:expedicaoexcluir", "k:expedicaohistorico",
     "k:expedicaoimprimir", "k:expedicaoimprimir", "-", "h", "-", "h", "ExpedicaoExcluir", "", "k:expedicaoalterar",
     "-", "-", "k:expedicaoretroativo"},
    {"Frete / Remessa", "S", "venda", "cfg:TiTuloCompra", "Fornecedor [F3]", 'F', "k:FreteIncluir", "k:freteexcluir",
     "k:fretehistorico", "k:freteimprimir", "k:freteimprimir", "-", "h", "+", "h", "freteexcluir", "", "k:fretealterar",
     "k:fretevalor", "k:fretemudaantigo", "u"},
    {"Grade Entrada", "I", "venda", "Grade Entrada", "", 'C', "k:gradeentradaincluir", "k:gradeentradaexcluir",
     "k:gradeentradaHistorico", "k:gradeentradaImprimir", "k:gradeentradaImprimir", "-", "h", "-", "h",
     "gradeentradaexcluir", "", "k:gradeentradaalterar", "k:gradeentradaalteravalor", "k:gradeentradaalteradata",
     "k:gradeentradaretroativo"},
    {"Grade Saída", "M", "venda", "Grade sáida", "", 'C', "k:gradesaidaincluir", "k:gradesaidaexcluir",
     "k:gradesaidaHistorico", "k:gradesaidaImprimir", "k:gradesaidaImprimir", "-", "h", "-", "h", "gradesaidaexcluir",
     "", "k:gradesaidaalterar", "k:gradesaidaalteravalor", "k:gradesaidaalteradata", "k:gradesaidaretroativo"},
    {"Locação", "L", "venda", "Locação", "Cliente [F3]", 'C', "k:locacaoincluir", "k:locacaoexcluir", "h",
     "k:locacaoimprimir", "k:locacaoimprimir", "k:locacaoconverter", "k:locacaocancelar", "+", "h", "locacaoexcluir",
     "locacaocancelar", "k:locacaoalterar", "k:locacaoalteravalor", "k:locacaomudaantigo", "u"},
    {"Orçamento", "3", "os", "cfg:TituloOrcamento", "Cliente [F3] Potencial [F4]", 'C', "k:OrcamentoIncluir",
     "k:OrcamentoExcluir", "h", "k:orcamentoimprimir", "k:orcamentoimprimir", "p:orcamentoconverter", "h",
     "k:orcamentolancarpagamento", "h", "OrcamentoExcluir", "", "k:OrcamentoAlterar", "k:orcamentovalor",
     "k:orcamentomudaantigo", "u"},
    {"Orçamento Cancelado", "C", "os", "Orçamento Cancelado", "Cliente [F3] Potencial [F4]", 'C', "-",
     "k:OrcamentoExcluir", "h", "k:orcamentoimprimir", "k:orcamentoimprimir", "-", "-", "-", "h", "OrcamentoExcluir", "",
     "-", "-", "-", "u"},
    {"Ordem de Serviço", "0", "os", "cfg:TituloOrdemServico", "Cliente [F3]", 'C', "+", "k:osexcluir", "l",
     "k:osimprimir", "k:osimprimir", "-", "k:oscancelar", "+", "h", "OsExcluir", "oscancelar", "k:osalterar",
     "k:osalteravalor", "k:osmudaantigo", "k:osretroativo"},
    {"Pedido Cliente", "6", "venda", "cfg:TituloPedido", "Cliente [F3] Revenda [F4]", 'C', "p:pedidoincluir",
     "p:pedidoexcluir", "k:pedidohistorico", "k:pedidoimprimir", "k:pedidoimprimir", "k:pedidoconverter",
     "p:pedidocancelar", "+", "k:pedidonumeroserie", "PedidoExcluir", "pedidocancelar", "k:pedidoalterar",
     "k:pedidovalor", "k:pedidomudaantigo", "k:pedidoretroativo"},
    {"Pedido para Fornecedor", "9", "venda", "Pedido Fornecedor", "Fornecedor [F3]", 'F', "k:PedidoFornIncluir",
     "k:PedidoFornExcluir", "l", "k:PedidoFornImprimir", "k:PedidoFornImprimir", "k:pedidofornconverter", "h", "+", "h",
     "PedidoFornExcluir", "", "k:pedidofornalterar", "k:pedidofornvalor", "k:pedidofornmudaantigo",
     "k:pedidofornretroativo"},
    {"Perdas", "P", "venda", "Perda", "Cliente [F3]", 'C', "k:perdaincluir", "k:perdaexcluir", "k:perdaHistorico",
     "k:perdaImprimir", "k:perdaImprimir", "-", "h", "+", "h", "perdaexcluir", "", "k:perdaalterar",
     "k:perdaalteravalor", "k:perdaalteradata", "k:perdaretroativo"},
    {"Pré-Pedido", "D", "venda", "Pré-Pedido", "Cliente [F3]", 'C', "p:prepedidoincluir", "k:prepedidoexcluir", "h",
     "p:prepedidoimprimir", "p:prepedidoimprimir", "k:prepedidoconverter", "p:prepedidocancelar", "p:prepedidopagar",
     "h", "prepedidoexcluir", "prepedidocancelar", "k:prepedidoincluir", "k:prepedidovalor", "k:prepedidodata", "u"},
    {"Reserva", "H", "venda", "Reserva", "Cliente [F3]", 'C', "k:reservaincluir", "k:reservaexcluir", "-",
     "k:reservaImprimir", "-", "k:reservaconverter", "h", "-", "h", "reservaexcluir", "", "k:reservaalterar",
     "k:reservaalterar", "+", "c"},
    {"Reserva Cancelada", "J", "venda", "Reserva", "Cliente [F3]", 'C', "-", "k:reservaexcluir", "-",
     "k:reservacanceladaImprimir", "-", "-", "h", "-", "h", "reservaexcluir", "", "-", "-", "-", "c"},
    {"Saída Interna", "5", "venda", "cfg:TituloSaiInterna", "Cliente [F3] Destino", 'C', "k:InternoSaiIncluir",
     "k:InternoSaiExcluir", "k:InternoSaiHistorico", "k:InternoSaiImprimir", "k:InternoSaiImprimir", "-",
     "k:InternaSaiCancelar", "+", "k:saidainternanumeroserie", "InternoSaiExcluir", "InternaSaiCancelar",
     "k:internosaialterar", "k:internosaivalor", "k:internasaimudaantigo", "k:internosairetroativo"},
    {"Teste", "W", "venda", "Teste", "Cliente [F3]  Potencial [F4]", 'C', "k:locacaoincluir", "k:locacaoexcluir", "h",
     "k:locacaoimprimir", "k:locacaoimprimir", "k:locacaoconverter", "k:locacaocancelar", "-", "h", "locacaoexcluir",
     "locacaocancelar", "k:locacaoalterar", "k:locacaoalteravalor", "k:locacaomudaantigo", "u"},
    {"Transportes", "T", "venda", "cfg:TituloVenda", "Cliente [F3]", 'C', "k:transportesincluir",
     "k:transportesexcluir", "l", "k:transportesimprimir", "k:transportesimprimir", "-", "k:transportescancelar", "+",
     "h", "transportesexcluir", "transportescancelar", "k:transportesalterar", "k:transportesalteravalor",
     "k:transportesmudaantigo", "u"},
    {"Venda", "1", "venda", "cfg:TituloVenda", "Cliente [F3]", 'C', "k:VendaIncluir", "k:VendaExcluir",
     "k:vendahistorico", "k:vendaImprimir", "k:vendaImprimir", "k:vendaconverter", "k:vendacancelar", "+",
     "k:vendanumeroserie", "VendaExcluir", "vendacancelar", "k:vendaalterar", "k:VendaValor", "k:VendaMudaAntigo",
     "k:vendaretroativo"},
    {"Venda Consignada", "A", "venda", "Venda Consignada", "Cliente [F3]", 'C', "k:consignacaoincluir",
     "k:consignacaoexcluir", "h", "k:consignacaoimprimir", "k:consignacaoimprimir", "k:consignacaoconverter",
     "k:consignacaocancelar", "+", "h", "consignacaoexcluir", "consignacaocancelar", "k:consignacaoalterar",
     "k:consignacaoalteravalor", "k:consignacaomudaantigo", "u"},
};

// The aliases of the cloud module and the type they stand for.
const std::pair<const char*, const char*> kAliases[] = {{"Transferência Entrada", "Entrada Interna"},
                                                         {"Transferência Saída", "Saída Interna"},
                                                         {"Nova Versão", "Pré-Pedido"},
                                                         {"Desenvolvimento", "Pedido Cliente"},
                                                         {"Adesão", "Ordem de Serviço"}};

// Adds to the database fixture what the type tests share: a session with full or no rights, a
// short way to configure a type, and the right lookup that AplicaAcoes asks. The flow in the tests
// is session, then configura, then AplicaAcoes or AplicaTipo, then the checks on the resulting
// state.
class EstMovTiposTest : public EstMovTeste {
protected:
  // Builds a fresh context for each call, so nothing passes from one configuration to the next
  // through the helper. The defaults describe the ordinary screen: current tables rather than
  // history, and batch rows present.
  ConfiguracaoTipo configura(const QString& Texto, const SessaoMovimento& s, bool Historico = false,
                             bool Validade = true) {
    // The context keeps a pointer to the session and lives only during this call. A test may
    // therefore change a setting or a right in its session and call again to see the effect.
    ContextoTipo c;
    c.Sessao = &s;
    c.Historico = Historico;
    c.ValidadeComLinhas = Validade;
    return ConfiguraTipo(Texto, c);
  }
  // A session that holds every right there is (or none).
  SessaoMovimento sessaoDireitos(bool Todos) {
    // ListaInteira is off because sessao would otherwise grant the retroactive rights itself. Then
    // a start date such as that of "Venda", locked without vendaretroativo, would come out
    // unlocked even in the run without rights.
    SessaoMovimento s = sessao({}, false);
    // The configured titles are given with or without rights, since the title checks run in both
    // cases. "Nota de Venda" differs from the type's text "Venda", so a title taken from the wrong
    // source shows up in the comparison.
    s.Config.TituloVenda = QStringLiteral("Nota de Venda");
    s.Config.TiTuloCompra = QStringLiteral("Nota de Compra");
    s.Config.TituloOrcamento = QStringLiteral("Orçamento nº");
    s.Config.TituloEntInterna = QStringLiteral("Entrada");
    s.Config.TituloPedido = QStringLiteral("Pedido");
    s.Config.TituloSaiInterna = QStringLiteral("Saída");
    s.Config.TituloDevCliente = QStringLiteral("Devolução");
    s.Config.TituloDevFornecedor = QStringLiteral("Devolução ao fornecedor");
    s.Config.TituloOrdemServico = QStringLiteral("OS");
    // The keys are gathered from the catalogue itself, so a right added to one of these members of
    // a type enters the full session without a change here. Empty keys are skipped and the rest go
    // in lower case, as sessao does with its own. A key used by several members is appended
    // several times, which matters to a test that takes one away.
    if (Todos)
      for (const TipoCatalogo& t : CatalogoMovimento())
        for (const char* d :
             {t.DireitoVer, t.Incluir.Direito, t.Excluir.Direito, t.Historico.Direito, t.Visualizar.Direito,
              t.Imprimir.Direito, t.Converter.Direito, t.Cancelar.Direito, t.Pagamento.Direito, t.Serie.Direito,
              t.Alterar.Direito, t.AlterarValor.Direito, t.AlterarData.Direito, t.DataInicial.Direito})
          if (*d) s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
    // Rights named apart from the loop over the catalogue's members. They include
    // movimentolancarpagamento, for the payment button is expected enabled only in the run with
    // full rights.
    if (Todos)
      for (const char* d : {"movimentolancarpagamento", "movimentogerarboleto", "ComissaoVerPer", "ComissaoAlterarPer",
                            "movimentoobjetoaltera", "nfceacesso", "notaeletronicaacesso", "EmitirRecibo"})
        s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
    // Returned by value, so each test owns its session and can alter rights and settings without
    // touching another test's.
    return s;
  }
  // Adapts a session to the question form AplicaAcoes takes: a key goes in, yes or no comes out.
  static std::function<bool(const QString&)> direitos(const SessaoMovimento& s) {
    // The session is captured by reference. It must outlive the returned function, and a right
    // added or removed afterwards is seen at the next question.
    return [&s](const QString& d) { return s.TemDireito(d); };
  }
};

// The state a button must end in for its entry, with every right or none.
void confereBotao(const QString& Tipo, const char* Nome, const char* Entrada, const EstadoControle& e, bool Todos) {
  // The same few expectations run for each button of each case in both runs, so a failure is
  // readable only with the type, the button, the table entry and the state of the rights beside
  // it.
  SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(Tipo, QLatin1String(Nome), QLatin1String(Entrada),
                                                 Todos ? QStringLiteral("com direitos") : QStringLiteral("sem"))
                   .toStdString());
  const QString v = QString::fromLatin1(Entrada);
  // Tested first because a hidden button is hidden in both runs. Nothing is asked of Habilitado
  // here, since an invisible control cannot be pressed whatever that flag says.
  if (v == u"h") {
    EXPECT_FALSE(e.Visivel);
  } else if (v == u"+" || v == u"l" || (Todos && v != u"-")) {
    // Reached by "+" and "l" in both runs, and by a "k:" or "p:" entry only with full rights.
    // "k:vendacancelar" comes here in the full run and falls to the last branch in the other.
    EXPECT_TRUE(e.Visivel);
    EXPECT_TRUE(e.Habilitado);
  } else {
    // Covers "-" in both runs and the entries by right in the run without rights. Visibility is
    // left open because refused buttons differ in it; for the cancel button the calling test
    // checks it separately.
    EXPECT_FALSE(e.Habilitado);
  }
}

// Runs the table twice, with all rights and with none, and compares the configuration first and
// the buttons after. The pair of runs shows that an entry by right really depends on rights: an
// always enabled button would pass the first and fail the second.
TEST_F(EstMovTiposTest, CadaTipoEApelidoComSuasTabelasDireitosBotoesEPermissoes) {
  for (const bool todos : {true, false}) {
    // One session serves all cases of a run and is const, so a difference between two types can
    // only come from the type's text.
    const SessaoMovimento s = sessaoDireitos(todos);
    // Pairs the text to configure with the row that holds its expectations, because an alias has
    // its own text but the row of another type. The pointers stay valid since kCatalogo is static.
    std::vector<std::pair<QString, const LinhaCatalogo*>> casos;
    for (const LinhaCatalogo& l : kCatalogo) casos.emplace_back(QString::fromUtf8(l.Texto), &l);
    for (const auto& [alias, tipo] : kAliases)
      for (const LinhaCatalogo& l : kCatalogo)
        if (QLatin1String(tipo) == QString::fromUtf8(l.Texto)) casos.emplace_back(QString::fromUtf8(alias), &l);
    for (const auto& [texto, l] : casos) {
      // Names the text being configured, alias included, in the failures of the checks that do not
      // go through confereBotao.
      SCOPED_TRACE(texto.toStdString());
      const ConfiguracaoTipo c = configura(texto, s);
      const EstadoTipo& e = c.Tipo;
      EXPECT_EQ(e.CodigoTipo, QLatin1String(l->Codigo));
      EXPECT_EQ(e.TabelaMovimento, QLatin1String(l->Tabela));
      // "venda" gives "vendadet" and "os" gives "osdet". This holds for the current tables
      // configured here, not for history mode, which has table names of its own.
      EXPECT_EQ(e.TabelaDetalhe, QLatin1String(l->Tabela) + QStringLiteral("det"));
      EXPECT_EQ(e.ItensOs, QLatin1String(l->Tabela) == u"os");
      const QString titulo = QString::fromUtf8(l->Titulo);
      // mid(4) drops the four characters of "cfg:", so "cfg:TituloPedido" asks the session for
      // "TituloPedido" and expects "Pedido".
      EXPECT_EQ(e.TituloDocumento, titulo.startsWith(u"cfg:") ? s.Config.Titulo(titulo.mid(4)) : titulo);
      EXPECT_EQ(e.ChaveImpressao, QString::fromUtf8(l->Texto));
      EXPECT_EQ(e.DireitoExcluir, QLatin1String(l->DireitoExcluir));
      EXPECT_EQ(e.DireitoCancelar, QLatin1String(l->DireitoCancelar));
      // Turns a permission entry into the expected flag: "+" is true in both runs, a "k" entry is
      // true only with full rights, and "-" is false in both. For "Consumo" the date entry "+"
      // therefore expects true even without a single right.
      const auto permite = [&](const char* p) { return QLatin1String(p) == u"+" || (todos && *p == 'k'); };
      EXPECT_EQ(e.PermiteAlterar, permite(l->Alterar));
      EXPECT_EQ(e.PermiteAlterarValor, permite(l->Valor));
      EXPECT_EQ(e.PermiteAlterarData, permite(l->Data));
      const QString inicio = QString::fromLatin1(l->Inicio);
      // Cleared is decided before the rights are looked at, so "Reserva" expects Limpa in both
      // runs. "Locação" with "u" expects Destravada in both. "Venda" with its key expects
      // Destravada with full rights and Travada without.
      EXPECT_EQ(c.DataInicial, inicio == u"c"                  ? DataInicialFiltro::Limpa
                               : (inicio == u"u" || todos) ? DataInicialFiltro::Destravada
                                                           : DataInicialFiltro::Travada);
      // The name column: its caption, hidden for the grids, and its rule.
      const bool cedente = texto == u"Transferência Entrada";
      // "Transferência Entrada" uses the row of "Entrada Interna" but is expected with the
      // customer caption, hence the exception. In the hidden case a missing Visivel counts as
      // visible, so the configuration must hide the column explicitly to pass.
      if (*l->Nome)
        EXPECT_EQ(c.Cabecalho.value("nomecliente").Legenda.value_or(QString()),
                  cedente ? QStringLiteral("Cliente [F3]") : QString::fromUtf8(l->Nome));
      else EXPECT_FALSE(c.Cabecalho.value("nomecliente").Visivel.value_or(true));
      // The same exception applies to the rule: the row says 'F', but the transfer alias must
      // validate its client as a customer. A column without any rule reads as an empty text and
      // fails against either name.
      EXPECT_EQ(c.Cabecalho.value("cliente").Validacao.value_or(QString()),
                l->Regra == 'F' && !cedente ? "CompraFornecedorValidate" : "VendaClienteValidate");
      // The buttons of the catalogue through the button-right service.
      const QMap<QString, EstadoControle> b = AplicaAcoes(c.Acoes, direitos(s));
      // Reading a const QMap by key does not insert. A button for which the actions hold nothing
      // comes back as a default EstadoControle, and that default is what gets compared with the
      // entry.
      confereBotao(texto, "BtIncluir", l->Incluir, b["BtIncluir"], todos);
      confereBotao(texto, "BtExcluir", l->Excluir, b["BtExcluir"], todos);
      confereBotao(texto, "BtHistorico", l->Historico, b["BtHistorico"], todos);
      confereBotao(texto, "PreviewGeral", l->Visualizar, b["PreviewGeral"], todos);
      confereBotao(texto, "BtImprimir", l->Imprimir, b["BtImprimir"], todos);
      confereBotao(texto, "BtConverter", l->Converter, b["BtConverter"], todos);
      confereBotao(texto, "BtSerie", l->Serie, b["BtSerie"], todos);
      confereBotao(texto, "BtCancelaVenda", l->Cancelar, b["BtCancelaVenda"], todos);
      // The cancel button starts hidden: only a sale's shows, disabled, without its right.
      if (!todos && *l->Cancelar == 'k') EXPECT_EQ(b["BtCancelaVenda"].Visivel, texto == u"Venda");
      // The payment left enabled still needs the payment right.
      confereBotao(texto, "BtComoPagar", todos ? l->Pagamento : "-", b["BtComoPagar"], todos);
      // A refused button carries the no-right mark or lost it to a second refusal.
      if (!todos && *l->Excluir == 'k') EXPECT_TRUE(b["BtExcluir"].Marcado);
    }
  }
}

// Checks the wording a type gives to the screen. The cases mix plain types with the alias
// "Transferência Saída", which takes its own text in the caption and the hint but shares the label
// "INTERNO" and the help number with "Saída Interna".
TEST_F(EstMovTiposTest, TextosDosTiposECancelamento) {
  const SessaoMovimento s = sessaoDireitos(true);
  const struct {
    const char* Texto;
    // The caption ends in an open parenthesis on purpose of the comparison: the configuration
    // gives only the fixed start, without a count or a closing parenthesis.
    const char* Legenda;
    // Written here as one word for readability and split into letters before the comparison.
    const char* Rotulo;
    // Compared as it stands with Tipo.Ajuda. 0 is a valid expectation, used for "Grade Entrada".
    int Ajuda;
    // Expected even where the cancel button is hidden: "Grade Entrada" has "h" in the catalogue
    // and still carries the general hint "Cancelar Movimento".
    const char* Dica;
  } casos[] = {{"Venda", "Venda de Produtos (Qtde Itens=", "VENDAS", 186, "Cancelar Venda"},
               {"Saída Interna", "Saída Interna (Qtde Itens=", "INTERNO", 204, "Cancelar Saída Interna"},
               {"Transferência Saída", "Transferência Saída (Qtde Itens=", "INTERNO", 204,
                "Cancelar Transferência Saída"},
               {"Grade Entrada", "Grade Entrada (Qtde Itens=", "GRADE ENT", 0, "Cancelar Movimento"},
               {"Ordem de Serviço", "Ordem de Serviço (Qtde Itens=", "SERVIÇO", 197, "Cancelar Ordem de Serviço"},
               {"Orçamento Cancelado", "Orçamento Cancelado (Qtde Itens=", "ORÇ.CANCEL", 200, "Cancelar Movimento"},
               {"Devolução do Cliente", "Devolução do Cliente (Qtde Itens=", "DEVOLVE", 205, "Cancelar Movimento"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Texto);
    const ConfiguracaoTipo t = configura(QString::fromUtf8(c.Texto), s);
    EXPECT_EQ(t.Tipo.LegendaJanela, QString::fromUtf8(c.Legenda));
    QStringList rotulo;
    // One entry per character, with an empty entry for a space: "GRADE ENT" gives nine entries,
    // the sixth empty. The text is decoded from UTF-8 before the split, otherwise the Ç of
    // "SERVIÇO" would count as two characters.
    for (const QChar ch : QString::fromUtf8(c.Rotulo)) rotulo << (ch == u' ' ? QString() : QString(ch));
    EXPECT_EQ(t.Tipo.Rotulo, rotulo);
    EXPECT_EQ(t.Tipo.Ajuda, c.Ajuda);
    // The hint belongs to the button's state, not to the type's, so the actions have to be applied
    // before it can be read.
    EXPECT_EQ(AplicaAcoes(t.Acoes, direitos(s))["BtCancelaVenda"].Dica, QString::fromUtf8(c.Dica));
  }
}

// What a type does to the columns, as the data module shows them: a column of
// the header (C) or of the type's items (I), visible, its rule, its caption.
struct CasoColuna {
  // Given to configura as it is, so an alias may stand here and be checked apart from its type:
  // the situation column shows for "Ordem de Serviço" and is hidden for "Adesão".
  const char* Tipo;
  // 'C' looks the column up in arq.Venda; 'I' looks it up in the dataset that Itens() returns for
  // the type just applied.
  char Onde;
  // The two datasets share column names such as "total", so a name means nothing here without
  // Onde.
  const char* Coluna;
  int Visivel;         // 1, 0, -1 not checked
  const char* Regra;   // nullptr not checked
  const char* Legenda;  // nullptr not checked
};

// Goes one step further than the catalogue test: the configuration is applied to the data module
// and the checks read the real fields, so it covers both what a type asks for and how that reaches
// the columns.
TEST_F(EstMovTiposTest, ColunasDoCabecalhoEDosItensPorTipo) {
  SessaoMovimento s = sessaoDireitos(false);
  // Two single rights make both outcomes visible in one table. vendamudaantigo leaves the date of
  // "Venda" editable with DataValida while that of "Compra" is ReadOnly. compravalor gives the
  // price of "Compra" the rule TotalProduto while that of "Venda" is ReadOnly.
  s.Base.Config.ListaDireitos << QStringLiteral("vendamudaantigo") << QStringLiteral("compravalor");
  const CasoColuna casos[] = {
      {"Venda", 'C', "placa", 1, "", "Objeto"},
      {"Venda", 'C', "data", 1, "DataValida", nullptr},
      {"Venda", 'C', "nomecliente", 1, "UseF3", "Cliente [F3]"},
      {"Venda", 'I', "lote", 0, nullptr, "Lote [F3]"},
      {"Venda", 'I', "icmssubstituicao", 1, nullptr, nullptr},
      {"Venda", 'I', "lucropresumido", 1, nullptr, "Lc Presum"},
      {"Venda", 'I', "precovenda", 1, "ReadOnly", "Preço"},
      {"Venda", 'I', "total", 1, "ReadOnly", "Total R$"},
      {"Venda", 'I', "vendedor", 1, nullptr, nullptr},
      {"Venda", 'I', "comissao", 0, nullptr, nullptr},
      {"Compra", 'C', "nomecliente", 1, nullptr, "Fornecedor [F3]"},
      {"Compra", 'C', "data", 1, "ReadOnly", nullptr},
      {"Compra", 'I', "precovenda", 1, "TotalProduto", nullptr},
      {"Compra", 'I', "total", 1, "TotalInvertido", nullptr},
      {"Compra", 'I', "cpprecovenda", 0, nullptr, nullptr},
      {"Compra", 'I', "empresabaixa", 0, nullptr, nullptr},
      {"Expedição", 'C', "placa", 1, "ReadOnly", nullptr},
      {"Expedição", 'C', "total", 0, nullptr, nullptr},
      {"Expedição", 'C', "data", -1, "ReadOnly", nullptr},
      {"Expedição", 'I', "lucropresumido", 1, nullptr, "Qtde Entregue"},
      {"Transportes", 'C', "placa", 1, "Maiusculas", "mm/s/ss/Conhec"},
      {"Transportes", 'C', "serie", 1, nullptr, "1=Cif 2=Fob 0=Out"},
      {"Transportes", 'I', "classificacaofiscal", 1, nullptr, "Nota Fiscal"},
      {"Compra Consignada", 'C', "placa", -1, "", "Data Devolução"},
      {"Venda Consignada", 'C', "placa", 1, "ReadOnly", "Vínculo"},
      {"Venda Consignada", 'C', "frete", 0, "VendaFRETESetText", nullptr},
      {"Venda Consignada", 'I', "descricao", 1, "ReadOnly", nullptr},
      {"Ordem de Serviço", 'C', "situacao", 1, nullptr, nullptr},
      {"Adesão", 'C', "situacao", 0, nullptr, nullptr},
      {"Ordem de Serviço", 'I', "inicioservico", 1, nullptr, "Início Serviço"},
      {"Ordem de Serviço", 'I', "lucropresumido", 0, nullptr, nullptr},
      {"Orçamento", 'I', "lucropresumido", 1, nullptr, "Ítem"},
      {"Orçamento", 'I', "altura", 1, nullptr, "Qtde Converter"},
      {"Orçamento", 'I', "vendedor", 1, nullptr, "Comissionado [ F3 ]"},
      {"Orçamento", 'I', "reducaobase", 0, nullptr, nullptr},
      {"Orçamento", 'I', "lote", 1, nullptr, "Prazo"},
      {"Pré-Pedido", 'I', "lote", 1, nullptr, "Prazo"},
      {"Pré-Pedido", 'I', "lucropresumido", 1, nullptr, "Ítem"},
      {"Teste", 'C', "pedidoinicio", 1, "DataValida", nullptr},
      {"Teste", 'I', "precovenda", 0, nullptr, nullptr},
      {"Grade Saída", 'C', "nomecliente", 0, nullptr, nullptr},
      {"Grade Entrada", 'I', "desconto", 0, nullptr, nullptr},
      {"Perdas", 'I', "motivoperda", 1, "ExigePickup", "Motivo"},
      {"Devolução Venda Consignada", 'C', "placa", 1, nullptr, "Venda consignada [F3]"},
      {"Devolução Venda Consignada", 'I', "descricao", 1, "ReadOnly", "Descrição Resumida do Produto"},
      {"Transferência Entrada", 'C', "destinatario", 1, "Maiusculas", "Cliente Cedente [F3]"},
      {"Entrada Interna", 'C', "destinatario", 0, nullptr, nullptr},
      {"Saída Interna", 'C', "destinatario", 1, "ReadOnly", "Kit relacionado"},
      {"Locação", 'C', "destinatario", 1, "ReadOnly", "Devolução"},
      {"Reserva", 'C', "pedidofim", 1, nullptr, nullptr},
      {"Reserva", 'C', "nf", 0, nullptr, nullptr},
      {"Orçamento Cancelado", 'I', "precovenda", 1, "ReadOnly", nullptr},
  };
  // State, screen and data module are created once and reused for all cases, so a type must also
  // undo what the one before it did to the columns. They are declared before arq and therefore
  // destroyed after it.
  MovimentoEmCurso mov;
  TelaMovimentoTeste tela;
  TEstoqueArq arq(tela, mov, s);
  for (const CasoColuna& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.Tipo), QLatin1String(c.Coluna)).toStdString());
    // The last argument says that there are no batch rows. Together with a setting that does not
    // require a batch, this is why "Venda" expects its column "lote" hidden.
    const ConfiguracaoTipo t = configura(QString::fromUtf8(c.Tipo), s, false, false);
    // The current type is stored before AplicaTipo and before Itens() is asked, so the module and
    // the configuration speak of the same type when the dataset is chosen.
    mov.Tipo = t.Tipo;
    arq.AplicaTipo(t);
    // Held by reference: the check must read the module's own dataset, whose fields AplicaTipo has
    // just dressed.
    TZQuery& d = c.Onde == 'C' ? arq.Venda : arq.Itens();
    const TField* f = d.FieldByName(QString::fromLatin1(c.Coluna));
    // -1 skips the check. It is used for the date of "Expedição", where the case is only about the
    // rule.
    if (c.Visivel >= 0) EXPECT_EQ(f->Visible(), c.Visivel == 1);
    // The test is on the pointer, so nullptr skips the check while "" demands that the column has
    // no rule, as for "placa" of "Venda".
    if (c.Regra) EXPECT_EQ(arq.RegraDe(f), QString::fromLatin1(c.Regra));
    // A read-only column carries its state twice, as the rule's name and as the mark "R" in
    // Origin, and the two must agree.
    if (c.Regra && QLatin1String(c.Regra) == u"ReadOnly") EXPECT_EQ(f->Origin(), "R");
    if (c.Legenda) EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Legenda));
  }
}

// Collects cases that the tables cannot express: settings that change a type, history mode, two
// types configured one after the other, and a text that is no type. The session is changed along
// the way, so the order of the blocks matters.
TEST_F(EstMovTiposTest, CasosDeBordaDaConfiguracao) {
  SessaoMovimento s = sessaoDireitos(true);
  // A service order binds its items' settings to OsDet; the sale's items stay.
  ConfiguracaoTipo os = configura(QStringLiteral("Ordem de Serviço"), s);
  // value_or(false) makes a missing setting count as failure: the column must be shown explicitly,
  // not merely left untouched.
  EXPECT_TRUE(os.OsDet.value("inicioservico").Visivel.value_or(false));
  // Two outcomes are accepted for the sale's items: no entry for the column at all, or an entry
  // that does not show it.
  EXPECT_FALSE(os.VendaDet.contains("inicioservico") && os.VendaDet.value("inicioservico").Visivel.value_or(false));
  // ICMS substitution in the product register: a sale hides its columns, a purchase shows them.
  s.Config.EstoqueIcmsSubstituicao = true;
  const ConfiguracaoTipo venda = configura(QStringLiteral("Venda"), s);
  // The opposite of the column test, where the setting is off and "Venda" shows icmssubstituicao
  // and lucropresumido. The setting alone turns them.
  for (const char* c : {"icmssubstituicao", "mva", "lucropresumido"})
    EXPECT_FALSE(venda.VendaDet.value(c).Visivel.value_or(false)) << c;
  const ConfiguracaoTipo compra = configura(QStringLiteral("Compra"), s);
  for (const char* c : {"icmssubstituicao", "mva"}) EXPECT_TRUE(compra.VendaDet.value(c).Visivel.value_or(false)) << c;
  // Put back so that the blocks below run with the ordinary register.
  s.Config.EstoqueIcmsSubstituicao = false;
  // No batch rows and no batch required: a sale hides the batch; required, it shows.
  EXPECT_FALSE(configura(QStringLiteral("Venda"), s, false, false).VendaDet.value("lote").Visivel.value_or(false));
  // Only this setting differs between the check above and the one below; type, rights and the
  // absence of batch rows stay the same. It remains on for the rest of the test.
  s.Config.movimentoexigirlote = true;
  EXPECT_TRUE(configura(QStringLiteral("Venda"), s, false, false).VendaDet.value("lote").Visivel.value_or(false));
  // History mode: the history tables, and the writing buttons disabled whatever the rights.
  for (const char* t : {"Venda", "Orçamento", "Compra"}) {
    const ConfiguracaoTipo h = configura(QString::fromUtf8(t), s, true);
    // The history table follows the place of the items: "Orçamento" keeps them with the service
    // orders and expects "oshst", while "Venda" and "Compra" expect "movihst".
    EXPECT_EQ(h.Tipo.TabelaMovimento, ItensNaOs(TipoDoTexto(QString::fromUtf8(t)).Tipo) ? "oshst" : "movihst");
    const QMap<QString, EstadoControle> b = AplicaAcoes(h.Acoes, direitos(s));
    // The session holds the full set of rights here, so a disabled button can only come from
    // history mode and not from a refused right.
    for (const char* n : {"BtExcluir", "BtIncluir", "BtCancelar", "BtGravar", "BtComoPagar"})
      EXPECT_FALSE(b[QString::fromLatin1(n)].Habilitado) << t << n;
    EXPECT_FALSE(b["BtValidade"].Visivel);
  }
  // A cancelled reservation shows its document read-only.
  const ConfiguracaoTipo rc = configura(QStringLiteral("Reserva Cancelada"), s);
  // Checked with full rights, so the columns are read-only because of the type itself.
  for (const char* c : {"empresa", "emissao", "data", "vendedor"}) EXPECT_TRUE(rc.Cabecalho.value(c).SoLeitura()) << c;
  for (const char* c : {"codigo", "descricao", "unidade", "codigofornecedor", "qtde", "desconto", "vldesconto",
                        "acrescimo"})
    EXPECT_TRUE(rc.VendaDet.value(c).SoLeitura()) << c;
  // Nothing is left from the type chosen before: after a quotation a sale orders
  // its items by record, a pre-order edits by its own include right.
  EXPECT_EQ(configura(QStringLiteral("Orçamento"), s).CampoOrdemItens, "LucroPresumido");
  // Configured right after a quotation, whose items are ordered by LucroPresumido. A leftover of
  // that choice would show here.
  EXPECT_EQ(configura(QStringLiteral("Venda"), s).CampoOrdemItens, "Recno");
  // A new session, because the one in use must keep its rights for the blocks below.
  SessaoMovimento semIncluir = sessaoDireitos(true);
  // removeAll and not a single removal: the pre-order uses this key both to include and to edit,
  // so the list built from the catalogue can hold it more than once.
  semIncluir.Base.Config.ListaDireitos.removeAll(QStringLiteral("prepedidoincluir"));
  // The quotation edits by its own key, OrcamentoAlterar, so losing the pre-order's right must
  // leave it editable. This also shows that the refusal below is not a general one.
  EXPECT_TRUE(configura(QStringLiteral("Orçamento"), semIncluir).Tipo.PermiteAlterar);
  EXPECT_FALSE(configura(QStringLiteral("Pré-Pedido"), semIncluir).Tipo.PermiteAlterar);
  // An expedition never changes its date and checks its client as a customer.
  const ConfiguracaoTipo ex = configura(QStringLiteral("Expedição"), s);
  // The session has full rights, so the refusal cannot be explained by a missing key.
  EXPECT_FALSE(ex.Tipo.PermiteAlterarData);
  EXPECT_EQ(ex.Cabecalho.value("cliente").Validacao.value_or(QString()), "VendaClienteValidate");
  // A type without a cancel button has no cancel key.
  for (const char* t : {"Compra", "Cancelada", "Orçamento", "Perdas", "Expedição"})
    EXPECT_TRUE(configura(QString::fromUtf8(t), s).Tipo.DireitoCancelar.isEmpty()) << t;
  // An unknown text: the neutral state on the sales' tables, without a code.
  const ConfiguracaoTipo nada = configura(QString(), s);
  // An empty text is accepted without an exception. The table name is filled in even so, while the
  // empty code tells the caller that no type was recognised.
  EXPECT_EQ(nada.Tipo.TabelaMovimento, "venda");
  EXPECT_TRUE(nada.Tipo.CodigoTipo.isEmpty());
  // The NF-e pair follows the module: shown here, hidden elsewhere.
  EXPECT_TRUE(AplicaAcoes(configura(QStringLiteral("Venda"), s).Acoes, direitos(s))["BtNfe"].Visivel);
  // Changed at the end, since the checks above rely on the module that sessao sets.
  s.Base.Modulo = QStringLiteral("OUTRO MODULO");
  EXPECT_FALSE(AplicaAcoes(configura(QStringLiteral("Venda"), s).Acoes, direitos(s))["BtNfc"].Visivel);
}

// Follows a right to the combo and to the type first selected, then turns numbers and texts back
// into types. These are plain functions fed with values, so no document is written.
TEST_F(EstMovTiposTest, TiposOferecidosPelosDireitosENumeros) {
  // Answers the question for a right from a set in lower case. A test may write "TesteVer" in
  // mixed case, but the key asked has to arrive in lower case to be found. The set is captured by
  // reference and used only during the call.
  const auto oferecidos = [](const QStringList& Direitos, const QString& Modulo) {
    QSet<QString> d;
    for (const QString& x : Direitos) d.insert(x.toLower());
    return TiposOferecidos([&](const QString& k) { return d.contains(k); }, Modulo);
  };
  const QString caixa = QStringLiteral("KELVOR CAIXA"), nuvem = QString::fromLatin1(kModuloNuvem);
  EXPECT_EQ(oferecidos({"vendaver"}, caixa), QStringList{"Venda"});
  EXPECT_EQ(TipoInicial(oferecidos({"vendaver"}, caixa)), "Venda");
  // "Perdas" is chosen because it is the only type offered; no sale is needed for a first
  // selection.
  EXPECT_EQ(TipoInicial(oferecidos({"perdaver"}, caixa)), "Perdas");
  EXPECT_TRUE(oferecidos({}, caixa).isEmpty());
  // With nothing offered the result is an empty text, which configura accepts as the neutral
  // state.
  EXPECT_EQ(TipoInicial({}), "");
  const QStringList varios = oferecidos({"osver", "compraver", "orcamentover", "TesteVer", "prepedidover"}, caixa);
  // The order is not that of the rights, which begin with the service order. "Teste" is missing
  // although its right was given, because this module does not offer it; the cloud module below
  // does.
  EXPECT_EQ(varios, QStringList({"Compra", "Orçamento", "Ordem de Serviço", "Pré-Pedido"}));
  // The first selection is not simply the first entry: the list begins with "Compra" and the
  // quotation is taken.
  EXPECT_EQ(TipoInicial(varios), "Orçamento");
  // The cloud module's names and its own type.
  EXPECT_EQ(oferecidos({"osver", "TesteVer", "InternoEntVer", "InternoSaiVer", "prepedidover", "pedidover"}, nuvem),
            QStringList({"Adesão", "Desenvolvimento", "Nova Versão", "Teste", "Transferência Entrada",
                         "Transferência Saída"}));
  // Under the cloud module the selection works on the alias, so the service order comes back as
  // "Adesão".
  EXPECT_EQ(TipoInicial(oferecidos({"osver", "pedidover"}, nuvem)), "Adesão");
  // The type of a number: the first prefix of the order that it contains.
  const std::pair<const char*, TipoMovimento> numeros[] = {
      {"OS-00000001/a0", TipoMovimento::OrdemServico},   {"EX-00000001/a0", TipoMovimento::Nenhum},
      {"OS-00000001/OR-1", TipoMovimento::Orcamento},     {"VN-00000002/a1", TipoMovimento::Venda},
      {"xx RC-01", TipoMovimento::ReservaCancelada},      {"US-00000001/a0", TipoMovimento::Nenhum},
      {"OC-00000001/a0", TipoMovimento::OrcamentoCancelado}, {"", TipoMovimento::Nenhum}};
  // "OS-00000001/OR-1" contains two prefixes and must give the quotation, so the order of the
  // search decides and not the position in the text. "xx RC-01" shows that the prefix need not
  // stand at the start. An unlisted prefix or an empty number gives Nenhum.
  for (const auto& [n, t] : numeros) EXPECT_EQ(TipoDoNumero(QString::fromLatin1(n)), t) << n;
  // The same type has one text per module, so a text to be shown needs the module as well as the
  // type.
  EXPECT_EQ(TextoDoTipo(TipoMovimento::OrdemServico, nuvem), "Adesão");
  EXPECT_EQ(TextoDoTipo(TipoMovimento::OrdemServico, caixa), "Ordem de Serviço");
  // The way back needs no module: the alias alone leads to the type, and the Alias flag keeps the
  // information that it was not the type's own text.
  EXPECT_EQ(TipoDoTexto(QStringLiteral("Adesão")).Tipo, TipoMovimento::OrdemServico);
  EXPECT_TRUE(TipoDoTexto(QStringLiteral("Adesão")).Alias);
  // One entry per letter, with only the first raised to upper case.
  EXPECT_EQ(LetrasDoUsuario(QStringLiteral("ana")), QStringList({"A", "n", "a"}));
}

// The list statement by its state: a table of the filter's states and the
// statement each gives.
TEST_F(EstMovTiposTest, ConsultaDaListaPeloEstadoDoFiltro) {
  // Only configura uses the session here, to obtain the table names and the code; the statements
  // are built from the movement state.
  const SessaoMovimento s = sessaoDireitos(true);
  // Plays the part of the statement left by a product filter. It already ends inside a where
  // clause, so a further condition can be joined with "and", as the case with a client shows.
  const QString itens = QStringLiteral(
      "select distinct venda.* from venda inner join vendadet on vendadet.numero=venda.numero where "
      "vendadet.codigo=:codigo");
  const struct {
    const char* Nome;
    const char* Tipo;
    // The flags go to the list state as they are, except Historico, which goes to configura and
    // changes the tables.
    bool Historico, Filtro, ItensFiltrados, Curta;
    // Written as the filter would write it, with the table's name before the column when the
    // statement joins the items.
    const char* Condicao;
    // ComConsulta stores the product statement in the state even where it must be ignored or used.
    // Incluido simulates one document written in this session.
    bool ComConsulta, Incluido;
    // Compared character by character, spaces included, so a harmless change of spacing in the
    // builder also has to be made here.
    const char* Esperado;
  } casos[] = {
      {"venda sem filtro", "Venda", false, false, false, true, "", false, false,
       "select distinct venda.* from venda where Tipo=:tipomov order by data desc limit 0,10"},
      {"ordem de serviço não olha os itens", "Ordem de Serviço", false, false, true, true, "", false, false,
       "select distinct os.* from os where Tipo=:tipomov order by data desc limit 0,10"},
      {"lista inteira sem limite", "Venda", false, false, false, false, "", false, false,
       "select distinct venda.* from venda where Tipo=:tipomov order by data desc"},
      {"filtro por produto ordena pela coluna da tabela", "Venda", false, true, true, true, "venda.cliente=:cli",
       true, false,
       "select distinct venda.* from venda inner join vendadet on vendadet.numero=venda.numero where "
       "vendadet.codigo=:codigo and venda.cliente=:cli order by venda.data desc limit 0,10"},
      {"filtro sem itens usa a base", "Venda", false, true, false, true, "cliente=:cli", true, false,
       "select * from venda where Tipo=:tipomov and cliente=:cli order by data desc limit 0,10"},
      {"histórico do orçamento não é os", "Orçamento", true, false, true, true, "", true, false,
       "select distinct venda.* from venda inner join vendadet on vendadet.numero=venda.numero where "
       "vendadet.codigo=:codigo  order by oshst.data desc limit 0,10"},
      {"incluídos na sessão", "Venda", false, false, false, true, "", false, true,
       "select distinct venda.* from venda where Tipo=:tipomov or (venda.recno=:incluido0) order by data desc "
       "limit 0,11"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    // A new state for each case, so only the flags set below differ from the defaults.
    MovimentoEmCurso m;
    m.Tipo = configura(QString::fromUtf8(c.Tipo), s, c.Historico).Tipo;
    m.Lista.FiltroAtivo = c.Filtro;
    m.Lista.ItensFiltrados = c.ItensFiltrados;
    m.Lista.ListaCurta = c.Curta;
    m.Lista.CondicaoFiltro = QString::fromLatin1(c.Condicao);
    if (c.ComConsulta) m.Lista.ConsultaFiltro = itens;
    if (c.Incluido) {
      // One included record and a limit raised by one, set by hand. The record joins the condition
      // as "or (venda.recno=:incluido0)" and the statement ends in "limit 0,11", which leaves room
      // for it beside the usual ten.
      m.Lista.IncluidosSessao = {42};
      m.Lista.LimiteLista = 11;
    }
    const ConsultaMovimento l = SqlListaMovimento(m, QStringLiteral("data"));
    EXPECT_EQ(l.Sql, QString::fromUtf8(c.Esperado));
    // The record number travels as a parameter and not in the text: incluido0 must hold 42.
    if (c.Incluido) EXPECT_EQ(l.Parametros.value("incluido0").toLongLong(), 42);
  }
  // The count: from the list's "from" to its "order", with the same values.
  MovimentoEmCurso m;
  m.Tipo = configura(QStringLiteral("Venda"), s).Tipo;
  // The cut ends just before "order", which drops the sort and the limit, so the count covers the
  // whole list and not the short page. The space before "order" remains at the end of the expected
  // text.
  const ConsultaMovimento conta = SqlContaMovimento(SqlListaMovimento(m, QStringLiteral("data")), "venda");
  EXPECT_EQ(conta.Sql, "select count(venda.recno) from venda where Tipo=:tipomov ");
  // The values must come along with the cut statement, since :tipomov is still in it; "1" is the
  // code of "Venda".
  EXPECT_EQ(conta.Parametros.value("tipomov").toString(), "1");
  // A column name that is no name never reaches the statement.
  EXPECT_THROW(SqlListaMovimento(m, QStringLiteral("data;drop table venda")), EKvErro);
  // The items: by record while inserting, even with a chosen order.
  m.Lista.OrdemItensEscolhida = true;
  // The last argument says that an item is being inserted. It outranks the order chosen, so
  // "codigo" is ignored here and obeyed in the next check, where only this argument changes.
  EXPECT_TRUE(SqlItensMovimento(m, "VN-1", "LOJA", QStringLiteral("codigo"), true).Sql.endsWith("order by Recno"));
  EXPECT_TRUE(SqlItensMovimento(m, "VN-1", "LOJA", QStringLiteral("codigo"), false).Sql.endsWith("order by codigo"));
  // An order marked as chosen but without a column gives a statement that returns no rows, instead
  // of an incomplete "order by".
  EXPECT_EQ(SqlItensMovimento(m, "VN-1", "LOJA", QString(), false).Sql, "select * from vendadet limit 0,0");
  m.Lista.OrdemItensEscolhida = false;
  // The same empty column with no order chosen falls back to the record order, so it is the flag
  // and not the empty name that leads to the statement without rows.
  EXPECT_TRUE(SqlItensMovimento(m, "VN-1", "LOJA", QString(), false).Sql.endsWith("order by Recno"));
}

}  // namespace
}  // namespace kvtest
