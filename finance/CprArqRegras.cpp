/*
 * Holds the rules of the payable, receivable, commission and written-off lists in one table of
 * kinds, and turns a kind, a view and a filter into SQL text, titles, colours, warnings and
 * corrected values. The table is built once on first use and looked up by kind, by code or by menu
 * text, so a change to an entry reaches the functions that read it. A list starts with
 * ClausulaDoTipo, whose clause and bound parameters the caller hands on to MontaConsultasLista or
 * CondicaoDasLinhas. The statements are returned as text for the caller to run. ComandosTranslacao
 * moves rows between open and settled codes, and the helpers on anexado share one rule: a leading
 * "Z" is the grouping mark and what follows are stamps.
 */
#include "finance/CprArqRegras.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/core/Dinheiro.h"
#include "finance/SessaoFinanceiro.h"

namespace {

// Red goes in the low byte and blue in the high one, the reverse of the usual web order: (237,
// 208, 105) gives 0x69D0ED. The parts aren't masked, so a value above 255 would spill into the
// next colour.
constexpr TColor rgbCpr(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A braced list can't stand as an operand of +, so this wrapper turns it into a QList that can be
// joined to the result of comunsCpr.
QList<BotaoTipo> botoesCpr(std::initializer_list<BotaoTipo> l) { return QList<BotaoTipo>(l); }

// The buttons every kind shows first, with the kind's rights.
QList<BotaoTipo> comunsCpr(const char* Excluir, const char* Alterar, const char* Incluir, const char* Imprimir) {
  // Cancel, save, refresh and leave carry an empty right because they depend on no right of the
  // kind. The other four take theirs from the arguments, in the order delete, edit, insert, print.
  return {{QStringLiteral("BtExcluir"), QStringLiteral("Excluir"), QLatin1String(Excluir)},
          {QStringLiteral("BtCancelar"), QStringLiteral("cancelar"), QString()},
          {QStringLiteral("BtAlterar"), QStringLiteral("Editar"), QLatin1String(Alterar)},
          {QStringLiteral("BtIncluir"), QStringLiteral("Incluir"), QLatin1String(Incluir)},
          {QStringLiteral("BtGravar"), QStringLiteral("Salvar"), QString()},
          {QStringLiteral("BtRefresh"), QStringLiteral("Refresh"), QString()},
          {QStringLiteral("BtImprimir"), QStringLiteral("Preview"), QLatin1String(Imprimir)},
          {QStringLiteral("BtSair"), QStringLiteral("Sair"), QString()}};
}

// Builds one entry per kind, each from a fresh DadosTipo in its own block, so a field left out
// keeps its default and can't inherit the previous kind's value. Tipo, Letra and Item must stay
// unique across entries, since the lookups return the first match.
QList<DadosTipo> montaTiposCpr() {
  const BotaoTipo distribuir{QStringLiteral("BtDistribuir"), QStringLiteral("Distribuir"), QString()};
  const BotaoTipo recibo{QStringLiteral("BtRecibo"), QStringLiteral("Recibo"), QString()};
  const BotaoTipo agrupar{QStringLiteral("BtAgrupar"), QStringLiteral("Agrupar"), QString()};
  const BotaoTipo baixa{QStringLiteral("BtBaixaMultipla"), QStringLiteral("Baixa"),
                        QStringLiteral("financeirobaixamultipla")};
  const BotaoTipo clonar{QStringLiteral("BtClonar"), QStringLiteral("Clonar"), QString()};
  const BotaoTipo cheque{QStringLiteral("BtCheque"), QStringLiteral("cheque"), QString()};
  const BotaoTipo custodia{QStringLiteral("BtCustodia"), QStringLiteral("Custodia"), QString()};
  const BotaoTipo historico{QStringLiteral("BtHistorico"), QStringLiteral("Historico"),
                           QStringLiteral("CprVerHistorico")};
  const BotaoTipo nfse{QStringLiteral("BtNfeServico"), QStringLiteral("NFSe"), QStringLiteral("cpraemitirnfes")};
  // Takes the button by value and returns the changed copy, so one shared button can get a
  // different right in several kinds.
  auto com = [](BotaoTipo b, const char* Direito) {
    b.Direito = QLatin1String(Direito);
    return b;
  };
  auto rateio = [](const char* Direito) {
    return BotaoTipo{QStringLiteral("BtRateio"), QStringLiteral("Rateio"), QLatin1String(Direito)};
  };
  const QStringList listaPagar = {QStringLiteral("Gerar Arquivo TXT"),
                                  QStringLiteral("Cópia de Cheque"),
                                  QStringLiteral("Listagem Analítica"),
                                  QStringLiteral("Listagem Sintética"),
                                  QStringLiteral("Listagem Sintética sem quebrar texto"),
                                  QStringLiteral("Listagem Sintética com Histórico"),
                                  QStringLiteral("Listagem Fr3"),
                                  QStringLiteral("Total por fornecedor")};
  const QStringList listaComissao = {QStringLiteral("Gerar Arquivo TXT"),
                                     QStringLiteral("Listagem Analítica"),
                                     QStringLiteral("Listagem Sintética"),
                                     QStringLiteral("Listagem Sintética sem quebrar texto"),
                                     QStringLiteral("Listagem Sintética com Histórico"),
                                     QStringLiteral("Listagem Fr3"),
                                     QStringLiteral("Total por vendedor")};
  const QString clienteD = QStringLiteral("Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]");
  const QString clienteR = QStringLiteral("Cliente[F3] Func[F4] Reven[F5]");
  const QString clienteC = QStringLiteral("Revenda [ F3 ] Funcionário [ F4 ]");
  // The codes of one side of the accounts, which FiltroMantido looks for in the previous clause.
  // They are written without quotes because it strips the quotes before searching; a quoted text
  // here would never match.
  const QStringList familiaD = {QStringLiteral("tipo=1"), QStringLiteral("tipo=3")};
  const QStringList familiaR = {QStringLiteral("tipo=2"), QStringLiteral("tipo=4"), QStringLiteral("tipo=8")};
  const QStringList familiaC = {QStringLiteral("tipo=5"), QStringLiteral("tipo=6")};
  const QStringList retroD = {QStringLiteral("cprpagamentoretroativopagar"), QStringLiteral("cprpagamentoretroativopago")};
  const QStringList retroR = {QStringLiteral("cprpagamentoretroativoreceber"),
                              QStringLiteral("cprpagamentoretroativorecebido")};
  const QStringList retroC = {QStringLiteral("cprpagamentoretroativocompagar"),
                              QStringLiteral("cprpagamentoretroativocompagas")};
  // The column that MontaConsultasLista sums for the total. Open and written-off kinds add up the
  // planned value, settled kinds the paid one.
  const QString previsto = QStringLiteral("ValorPrevisto"), real = QStringLiteral("ValorReal");

  QList<DadosTipo> t;
  {
    DadosTipo d;
    d.Tipo = TipoConta::Pagar;
    d.Clone = PaginaClone::Mostrada;
    d.Item = QStringLiteral("Pagar");
    // TipoDoCodigo compares this letter with an upper-cased code, so it has to be a capital.
    // ClausulaDoTipo also matches it, so rows still stored under the letter show up beside those
    // with the number.
    d.Letra = u'A';
    d.Natureza = QStringLiteral("D");
    d.TituloConta = d.TituloRelatorio = QStringLiteral("Contas a Pagar");
    d.TextoTitulo = QStringLiteral("Contas a Pagar => ");
    d.ArquivoTexto = QStringLiteral("pagar.txt");
    d.PalavraFigura = QStringLiteral("Pagar");
    d.PalavraFiltro = QStringLiteral("pagar");
    d.OrdemCampo = QStringLiteral("recpag.DataVencimento");
    d.CorPaineis = rgbCpr(237, 208, 105);
    d.CorMarcador = rgbCpr(151, 114, 47);
    d.Familia = familiaD;
    d.ColunaDias = true;
    d.TituloCliente = clienteD;
    d.RotuloDeposito = QStringLiteral("Conta Saque");
    d.DireitoNf = QStringLiteral("cpralterarpagarnotafiscal");
    d.Botoes = comunsCpr("CprExcluirPagar", "CprAlterarPagar", "CprIncluirPagar", "CprImprimirPagar") +
               botoesCpr({com(distribuir, "CprDistribuirPagar"), cheque, recibo, agrupar, baixa, clonar,
                          rateio("CprratiarPagar")});
    d.DireitoConciliado = QStringLiteral("CprConciliarpagar");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentopagar");
    d.DireitoRealizado = QStringLiteral("CprAlterarPagar");
    d.Retroativos = retroD;
    d.Listagens = listaPagar;
    d.ColunaValor = previsto;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::Receber;
    d.Clone = PaginaClone::Mostrada;
    d.Item = QStringLiteral("Receber");
    d.Letra = u'B';
    d.Natureza = QStringLiteral("R");
    d.TituloConta = d.TituloRelatorio = QStringLiteral("Contas a Receber");
    d.TextoTitulo = QStringLiteral("Contas a Receber => ");
    d.ArquivoTexto = QStringLiteral("receber.txt");
    d.PalavraFigura = QStringLiteral("Receber");
    d.PalavraFiltro = QStringLiteral("receber");
    d.OrdemCampo = QStringLiteral("recpag.DataVencimento");
    d.CorPaineis = rgbCpr(146, 200, 226);
    d.CorMarcador = clNavy;
    d.Ecommerce = true;
    d.AlturaHistorico = 82;
    d.Familia = familiaR;
    d.ColunaDias = d.ColunaCorrigido = d.ColunaLote = d.ColunaNfse = true;
    d.TituloCliente = clienteR;
    d.RotuloDeposito = QStringLiteral("Conta Depósito");
    d.FiltroAtividade = true;
    d.DireitoNf = QStringLiteral("cpralterarrecebernotafiscal");
    d.DireitoProtocolo = QStringLiteral("cpralterarreceberprotocolo");
    d.Botoes = comunsCpr("CprExcluirReceber", "CprAlterarReceber", "CprIncluirReceber", "CprImprimirReceber") +
               botoesCpr({com(distribuir, "CprDistribuirReceber"), custodia, recibo,
                          {QStringLiteral("BtPerdido"), QStringLiteral("Perdido"), QString()},
                          {QStringLiteral("BtBoleto"), QStringLiteral("Boleto"), QString()}, agrupar,
                          {QStringLiteral("BtComissao"), QStringLiteral("Comissao"), QStringLiteral("cprcomissaoreceber")},
                          baixa, clonar, rateio("CprratiarReceber"), nfse});
    d.DireitoConciliado = QStringLiteral("CprConciliarreceber");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentoreceber");
    d.DireitoRealizado = QStringLiteral("CprAlterarReceber");
    d.Retroativos = retroR;
    d.Listagens = {QStringLiteral("Gerar Arquivo TXT"),
                   QStringLiteral("Fatura"),
                   QStringLiteral("Fatura Completa"),
                   QStringLiteral("Listagem Analítica"),
                   QStringLiteral("Listagem de Boletos Emitidos"),
                   QStringLiteral("Listagem Sintética"),
                   QStringLiteral("Listagem Sintética sem quebrar texto"),
                   QStringLiteral("Listagem Sintética com Histórico"),
                   QStringLiteral("Romaneio de Cobrança"),
                   QStringLiteral("Listagem Fr3"),
                   QStringLiteral("Compromisso de depósito"),
                   QStringLiteral("Total por cliente")};
    d.ColunaValor = previsto;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::Pagas;
    d.Item = QStringLiteral("Pagas");
    d.Letra = u'C';
    // Lets ClausulaDoTipo name the archive table. Only the three settled kinds set it; for the
    // others the clause stays on the current table even when the archive is asked for.
    d.TemArquivo = true;
    d.Natureza = QStringLiteral("D");
    d.TituloConta = d.TituloRelatorio = QStringLiteral("Contas Pagas");
    d.TextoTitulo = QStringLiteral("Contas Pagas => ");
    d.ArquivoTexto = QStringLiteral("pagas.txt");
    d.PalavraFigura = QStringLiteral("Pago");
    d.PalavraFiltro = QStringLiteral("pago");
    d.OrdemCampo = QStringLiteral("recpag.DataPagamento");
    d.CorPaineis = rgbCpr(231, 171, 99);
    d.CorMarcador = clMaroon;
    d.AtivoMantido = true;
    d.Familia = familiaD;
    d.TituloCliente = clienteD;
    d.RotuloDeposito = QStringLiteral("Conta Saque");
    d.DireitoNf = QStringLiteral("cpralterarpagonotafiscal");
    d.Botoes = comunsCpr("CprExcluirPago", "CprAlterarPago", "CprIncluirPago", "CprImprimirPago") +
               botoesCpr({com(distribuir, "CprDistribuirPago"), historico, recibo, rateio("CprratiarPago")});
    d.DireitoConciliado = QStringLiteral("CprConciliarPago");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentopago");
    d.DireitoRealizado = QStringLiteral("CprAlterarPago");
    d.Retroativos = retroD;
    d.Listagens = {QStringLiteral("Gerar Arquivo TXT"),
                   QStringLiteral("Cópia de Cheque"),
                   QStringLiteral("Listagem Analítica"),
                   QStringLiteral("Listagem de Boletos Emitidos"),
                   QStringLiteral("Listagem Sintética"),
                   QStringLiteral("Listagem Sintética sem quebrar texto"),
                   QStringLiteral("Listagem Sintética com Histórico"),
                   QStringLiteral("Listagem Fr3"),
                   QStringLiteral("Total por fornecedor")};
    d.ColunaValor = real;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::Recebido;
    d.Clone = PaginaClone::SoMarcar;
    d.Item = QStringLiteral("Recebido");
    d.Letra = u'D';
    d.TemArquivo = true;
    d.Natureza = QStringLiteral("R");
    d.TituloConta = QStringLiteral("Contas Recebido");
    d.TituloRelatorio = QStringLiteral("Contas Recebidas");
    d.TextoTitulo = QStringLiteral("Contas Recebidas => ");
    d.ArquivoTexto = QStringLiteral("recebido.txt");
    d.PalavraFigura = QStringLiteral("Recebido");
    d.PalavraFiltro = QStringLiteral("recebido");
    d.OrdemCampo = QStringLiteral("recpag.DataPagamento");
    d.CorPaineis = rgbCpr(110, 151, 179);
    d.CorMarcador = clNavy;
    d.Ecommerce = true;
    d.AlturaHistorico = 82;
    d.AtivoMantido = true;
    d.Familia = familiaR;
    d.ColunaLote = d.ColunaNfse = true;
    d.TituloCliente = clienteR;
    d.RotuloDeposito = QStringLiteral("Conta Depósito");
    d.FiltroAtividade = true;
    d.DireitoNf = QStringLiteral("cpralterarrecebebidonotafiscal");
    d.DireitoProtocolo = QStringLiteral("cpralterarrecebidoprotocolo");
    d.Botoes = comunsCpr("CprExcluirRecebido", "CprAlterarRecebido", "CprIncluirRecebido", "CprImprimirRecebido") +
               botoesCpr({com(distribuir, "CprDistribuirRecebido"), historico, custodia, recibo, agrupar,
                          {QStringLiteral("BtComissao"), QStringLiteral("Comissao"),
                           QStringLiteral("cprcomissaorecebido")},
                          clonar, rateio("CprratiarRecebido"), nfse});
    d.DireitoConciliado = QStringLiteral("CprConciliarRecebido");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentorecebido");
    d.DireitoRealizado = QStringLiteral("CprAlterarRecebido");
    d.Retroativos = retroR;
    d.Listagens = {QStringLiteral("Gerar Arquivo TXT"),
                   QStringLiteral("Listagem Analítica"),
                   QStringLiteral("Listagem de Boletos Emitidos"),
                   QStringLiteral("Listagem Sintética"),
                   QStringLiteral("Listagem Sintética sem quebrar texto"),
                   QStringLiteral("Listagem Sintética com Histórico"),
                   QStringLiteral("Listagem Fr3"),
                   QStringLiteral("Compromisso de depósito"),
                   QStringLiteral("Total por cliente")};
    d.ColunaValor = real;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::ComissaoPagar;
    d.Clone = PaginaClone::Mostrada;
    d.Item = QStringLiteral("Comiss Pagar");
    d.Letra = u'X';
    d.Natureza = QStringLiteral("D");
    d.TituloConta = QStringLiteral("Comissão a Pagar");
    d.TituloRelatorio = QStringLiteral("Comissões a Pagar");
    d.TextoTitulo = QStringLiteral("Comissões a Pagar => ");
    d.ArquivoTexto = QStringLiteral("pagar.txt");
    d.PalavraFigura = QStringLiteral("ComissaoPagar");
    d.PalavraFiltro = QStringLiteral("comissaopagar");
    d.OrdemCampo = QStringLiteral("recpag.DataVencimento");
    d.CorPaineis = rgbCpr(206, 0, 0);
    d.CorMarcador = clMaroon;
    d.Familia = familiaC;
    d.ColunaDias = true;
    d.TituloCliente = clienteC;
    d.RotuloDeposito = QStringLiteral("Conta Saque");
    d.DireitoNf = QStringLiteral("cpralterarcomissaopagarnotafiscal");
    d.Botoes = comunsCpr("CprExcluirComissaoPagar", "CprAlterarComissaoPagar", "CprIncluirComissaoPagar",
                         "CprImprimirComissaoPagar") +
               botoesCpr({cheque, recibo, baixa, clonar, rateio("cprratiarcomissaopagar")});
    d.DireitoConciliado = QStringLiteral("CprConciliarPagar");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentocomissaopagar");
    d.DireitoRealizado = QStringLiteral("CprAlterarComissaoPagar");
    d.Retroativos = retroC;
    d.Listagens = listaComissao;
    d.ColunaValor = previsto;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::ComissaoPaga;
    d.Item = QStringLiteral("Comiss Paga");
    d.Letra = u'Y';
    d.TemArquivo = true;
    d.Natureza = QStringLiteral("D");
    d.TituloConta = QStringLiteral("Comissão Paga");
    d.TituloRelatorio = QStringLiteral("Comissões Pagas");
    d.TextoTitulo = QStringLiteral("Comissões Pagas => ");
    d.ArquivoTexto = QStringLiteral("comissaopaga.txt");
    d.PalavraFigura = QStringLiteral("ComissaoPaga");
    d.PalavraFiltro = QStringLiteral("comissaopaga");
    d.OrdemCampo = QStringLiteral("recpag.DataPagamento");
    d.CorPaineis = rgbCpr(174, 125, 159);
    d.CorMarcador = rgbCpr(111, 0, 111);
    d.AtivoMantido = true;
    d.Familia = familiaC;
    d.TituloCliente = clienteC;
    d.RotuloDeposito = QStringLiteral("Conta Saque");
    d.DireitoNf = QStringLiteral("cpralterarcomissaopaganotafiscal");
    // Its apportionment right is loaded but the button stays hidden.
    d.Botoes = comunsCpr("cprexcluircomissaopagas", "cpralterarcomissaopagas", "cprincluircomissaopagas",
                         "cprimprimircomissaopagas") +
               botoesCpr({historico, recibo});
    d.DireitoConciliado = QStringLiteral("cprconciliarcomissaopagas");
    d.DireitoLancamento = QStringLiteral("cpralterartipolancamentocomissaopagas");
    d.DireitoRealizado = QStringLiteral("cpralterarcomissaopagas");
    d.Retroativos = retroC;
    d.Listagens = listaComissao;
    d.ColunaValor = real;
    t << d;
  }
  {
    DadosTipo d;
    d.Tipo = TipoConta::Perdido;
    d.Item = QStringLiteral("Perdido");
    d.Letra = u'P';
    d.Natureza = QStringLiteral("R");
    d.TituloConta = QStringLiteral("Fundos Perdidos");
    d.TituloRelatorio = QStringLiteral("Contas não Recebidas");
    d.TextoTitulo = QStringLiteral("Contas não Recebidas => ");
    d.ArquivoTexto = QStringLiteral("perdido.txt");
    d.PalavraFigura = QStringLiteral("Perdido");
    d.PalavraFiltro = QStringLiteral("perdido");
    d.OrdemCampo = QStringLiteral("recpag.DataPagamento");
    d.CorPaineis = rgbCpr(195, 195, 195);
    d.CorMarcador = clBlack;
    d.Ecommerce = true;
    d.AlturaHistorico = 82;
    d.Familia = familiaR;
    d.ColunaDias = d.ColunaCorrigido = true;
    d.TituloCliente = clienteR;
    d.RotuloDeposito = QStringLiteral("Conta Depósito");
    d.Botoes = comunsCpr("CprExcluirPerdido", "CprAlterarPerdido", "CprIncluirPerdido", "CprImprimirPerdido") +
               botoesCpr({{QStringLiteral("BtAtivarPerdido"), QStringLiteral("Ativar"),
                           QStringLiteral("cpralterarperdido")}});
    d.DireitoConciliado = QStringLiteral("CprConciliarperdido");
    d.DireitoRealizado = QStringLiteral("CprAlterarPerdido");
    d.Listagens = {QStringLiteral("Gerar Arquivo TXT"),
                   QStringLiteral("Listagem Analítica"),
                   QStringLiteral("Listagem Sintética"),
                   QStringLiteral("Listagem Sintética sem quebrar texto"),
                   QStringLiteral("Listagem Sintética com Histórico"),
                   QStringLiteral("Listagem Fr3"),
                   QStringLiteral("Total por cliente")};
    // ComandosTranslacao takes a row out of '8' as soon as it has a pay date or a paid amount
    // above zero, so the rows that stay have no received value to add up and the total must use
    // the planned one.
    d.ColunaValor = previsto;
    t << d;
  }
  return t;
}

// A plain column name, nothing a statement could take as more.
bool identificadorCpr(const QString& Nome) {
  // Compiled once and kept between calls. A qualified name such as "recpag.Tipo" fails because of
  // its dot; the table prefix is put on afterwards by OrdemDoTitulo.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(Nome).hasMatch();
}

}  // namespace

// The table is made on the first call and lives until the program ends, so references to its
// entries can be kept. Being local to the function, it doesn't depend on the order in which global
// objects are initialised.
const QList<DadosTipo>& TiposConta() {
  static const QList<DadosTipo> t = montaTiposCpr();
  return t;
}

// A kind without an entry gets a shared default entry instead of a failure, so callers can read
// its fields without a check. Those that must tell the difference compare Tipo, as ClausulaDoTipo
// does.
const DadosTipo& DadosDoTipoConta(TipoConta Tipo) {
  for (const DadosTipo& d : TiposConta())
    if (d.Tipo == Tipo) return d;
  static const DadosTipo nenhum;
  return nenhum;
}

// Accepts the number or the letter of a kind, in either case and with blanks around it: " b "
// gives Receber. The length test comes first, so empty text ends there and at(0) has a character
// to read.
TipoConta TipoDoCodigo(const QString& Codigo) {
  const QString c = Codigo.trimmed().toUpper();
  if (c.size() != 1) return TipoConta::Nenhum;
  for (const DadosTipo& d : TiposConta())
    if (c == QString::number(CodigoTipo(d.Tipo)) || c.at(0) == d.Letra) return d.Tipo;
  // K and Z are old letters that no table entry carries. They map to the payable side, the same
  // side ComandosTranslacao gives them, though there the payment decides between '1' and '3'.
  if (c == u"K") return TipoConta::Pagar;
  if (c == u"Z") return TipoConta::Pagas;
  return TipoConta::Nenhum;
}

// The match is exact, capitals included, so the texts in ItensTipoConta must stay equal to the
// Item of the table. A text changed in one place alone yields Nenhum, and the list's clause
// becomes "1=0".
TipoConta TipoDoItem(const QString& Item) {
  for (const DadosTipo& d : TiposConta())
    if (d.Item == Item) return d.Tipo;
  return TipoConta::Nenhum;
}

// Offers only the kinds the user has the right to see, in the order written here, which isn't the
// order of the table. Without any of these rights the list is empty.
QStringList ItensTipoConta(const SessaoFinanceiro& S) {
  const std::pair<const char*, const char*> itens[] = {
      {"Pagar", "CprVerPagar"},       {"Pagas", "CprVerPago"},
      {"Receber", "CprVerReceber"},   {"Recebido", "CprVerRecebido"},
      {"Perdido", "CprVerPerdido"},   {"Comiss Pagar", "cprvercomissaopagar"},
      {"Comiss Paga", "cprvercomissaopagas"}};
  QStringList r;
  for (const auto& [item, direito] : itens)
    if (S.TemDireito(QLatin1String(direito))) r << QString::fromUtf8(item);
  return r;
}

// Builds the base condition of a list and appends to Parametros what it binds; the caller must run
// the statement with that same list. Arquivo must agree with the one given to MontaConsultasLista,
// which picks its table from that flag alone, or the clause would name a table absent from the
// "from".
QString ClausulaDoTipo(TipoConta Tipo, bool Arquivo, const SessaoFinanceiro& S, ParametrosSql& Parametros) {
  const DadosTipo& d = DadosDoTipoConta(Tipo);
  // An unknown kind selects no row at all. An empty clause here would break the "where" it is
  // placed in.
  if (d.Tipo == TipoConta::Nenhum) return QStringLiteral("1=0");
  const QString t = TabelaDaVista(Arquivo && d.TemArquivo);
  // The code is quoted: the column is text, and a quoted code lets the server
  // use its index (a number compared with a text column converts every row).
  QString c = QStringLiteral("(%1.tipo='%2' or %1.tipo='%3')").arg(t).arg(CodigoTipo(d.Tipo)).arg(d.Letra);
  // Without this right the user sees just the rows under their own name. The name is bound, so a
  // quote in it can't alter the statement.
  if (!S.TemDireito(QStringLiteral("cprverusuariologado"))) {
    c += QStringLiteral(" and %1.operador=:cprOperador").arg(t);
    Parametros.append({QStringLiteral("cprOperador"), S.Apelido()});
  }
  return c;
}

// The three open kinds sort by due date; the settled ones and the written-off sort by document
// date.
QString OrdemPadraoDoTipo(TipoConta Tipo, bool Arquivo) {
  const bool vencimento = Tipo == TipoConta::Pagar || Tipo == TipoConta::Receber || Tipo == TipoConta::ComissaoPagar;
  return TabelaDaVista(Arquivo) + (vencimento ? QStringLiteral(".datavencimento") : QStringLiteral(".datadocumento"));
}

// Tells whether a filter survives a change of kind: it does when the old clause names a code of
// the new kind's family. From "tipo='2'" a move to Recebido or Perdido keeps it, since their
// family holds "tipo=2", while a move to Pagar drops it.
bool FiltroMantido(const QString& ClausulaAnterior, TipoConta Novo) {
  // The clause names the code quoted ("tipo='1'"); the family texts name it bare.
  QString anterior = ClausulaAnterior;
  anterior.remove(u'\'');
  for (const QString& f : DadosDoTipoConta(Novo).Familia)
    if (anterior.contains(f)) return true;
  return false;
}

// Gives the condition for a statement that acts on the rows of a list, using the same clause and
// joins as the list. Condicoes is joined with a mere blank, so when not empty it must bring its
// own leading "and".
QString CondicaoDasLinhas(const PedidoLista& P) {
  const QString t = TabelaDaVista(P.Arquivo);
  const QString onde = P.Clausula + u' ' + P.Condicoes;
  if (P.Juncoes.trimmed().isEmpty()) return onde;
  // Through a derived table: a statement that changes the table may read it so.
  return QStringLiteral("%1.recno in (select kvlinhas.recno from (select %1.recno from %1 %2 where %3) kvlinhas)")
      .arg(t, P.Juncoes, onde);
}

// The aggregate and the list share one "from ... where", so the count and sum describe the same
// rows as the list. The limit of 50 goes on the list alone: with 200 matching rows the aggregate
// still reports 200.
ConsultasLista MontaConsultasLista(const PedidoLista& P) {
  ConsultasLista c;
  c.Parametros = P.Parametros;
  const QString t = TabelaDaVista(P.Arquivo);
  QString linhas;
  // With joins the rows are chosen by record number in a sub-query. Joined directly, an entry
  // matching three joined rows would be listed three times and its value summed three times.
  if (P.Juncoes.trimmed().isEmpty())
    linhas = QStringLiteral("from %1 where %2 %3").arg(t, P.Clausula, P.Condicoes);
  else
    linhas = QStringLiteral("from %1 where %1.recno in (select %1.recno from %1 %2 where %3 %4)")
                 .arg(t, P.Juncoes, P.Clausula, P.Condicoes);
  // The archive view sums the paid value whatever the kind; elsewhere the kind's own column is
  // used.
  const QString valor = P.Arquivo ? QStringLiteral("valorreal") : DadosDoTipoConta(P.Tipo).ColunaValor.toLower();
  // The placeholders are filled before linhas is added. Filling them afterwards would also replace
  // a "%1" or "%2" inside a condition, such as one in a "like" pattern.
  c.Agregado = QStringLiteral("select count(%1.recno),sum(%1.%2) ").arg(t, valor) + linhas;
  c.OrdemLista = P.Ordem;
  // In this mode the order, its direction and the limit of the request are ignored, so marked rows
  // can't fall outside the first 50. The archive keeps the normal order even when grouping is on.
  // Column 4 is the due date, as in OrdemDoTitulo.
  if (P.AgruparMarcados && !P.Arquivo) {
    c.OrdemLista = QStringLiteral("datavencimento");
    c.ColunaOrdem = 4;
    // The marked rows first by their mark itself: sorted on anexado alone, the
    // collation blind to case put a workstation's stamp "z1" ahead of them.
    c.Lista = QStringLiteral("select %1.* ").arg(t) + linhas + QStringLiteral(" order by ") +
              ComMarcaAgrupamentoSql() + QStringLiteral(" desc,anexado desc,datavencimento");
  } else {
    // A column name can't be bound, so P.Ordem enters the statement as it is. It should come from
    // OrdemPadraoDoTipo or OrdemDoTitulo, which checks a clicked field against the list's columns.
    c.Lista = QStringLiteral("select %1.* ").arg(t) + linhas + QStringLiteral(" order by ") + P.Ordem +
              (P.Decrescente ? QStringLiteral(" desc ") : QString()) +
              (P.Primeiros50 ? QStringLiteral(" limit 0,50") : QString());
  }
  return c;
}

QString TextoTotalLista(Currency Total) { return TextoDinheiro(Total); }

QString AvisoCentroAntesDoPlano() { return QStringLiteral("Preencha o Centro de Resultado antes do Plano de Contas !!!"); }

// Joins the view, the kind's title, the count and the total, for instance "Contas a Receber => 3
// Eventos ( R$ ... )". A count of zero or less shows no total, and a blank symbol falls back to
// "R$".
QString TituloFormulario(TipoConta Tipo, bool Arquivo, qint64 Quantidade, Currency Total, const QString& Simbolo,
                         bool Primeiros50) {
  QString c = Arquivo ? QStringLiteral("Histórico de ") : QString();
  c += DadosDoTipoConta(Tipo).TextoTitulo;
  if (Quantidade <= 0)
    c += QStringLiteral(" Nenhum Evento");
  else
    c += QString::number(Quantidade) + QStringLiteral(" Eventos ") + QStringLiteral("( ") +
         (Simbolo.trimmed().isEmpty() ? QStringLiteral("R$") : Simbolo) + u' ' + TextoTotalLista(Total) +
         QStringLiteral(" )");
  if (Primeiros50) c += QStringLiteral("(Exibido 50 registros use filtro)");
  return c;
}

// Rules are tried from strongest to weakest: a written-off row in the receivable list, then the
// due date, then a row whose payment doesn't fit its list. The grouping mark is applied last and
// covers them. With no rule met, Padrao stays as CoresCelula sets it.
CoresCelula CoresDaLinha(TipoConta Tipo, const LinhaGradeConta& L, const QDate& Hoje, bool MarcasVazias) {
  CoresCelula c;
  auto pinta = [&c](TColor Fundo, TColor Fonte) {
    c.Fundo = Fundo;
    c.Fonte = Fonte;
    c.Padrao = false;
  };
  const QString tipo = L.Tipo.trimmed();
  if (tipo == u"8" && Tipo == TipoConta::Receber) {
    pinta(clRed, clWhite);
  } else {
    bool pintada = false;
    // Only unpaid rows are coloured by date. With today at 10 March, due on the 9th is red, on the
    // 10th blue, and from 10 April green; 11 March to 9 April gets no date colour, as 9 April is
    // exactly 30 days away.
    if (!L.Pagamento.isValid() && L.Vencimento.isValid() && Hoje.isValid()) {
      if (L.Vencimento < Hoje) {
        pinta(clWhite, clRed);
        pintada = true;
      } else if (L.Vencimento == Hoje) {
        pinta(clWhite, clBlue);
        pintada = true;
      } else if (L.Vencimento > Hoje.addDays(30)) {
        pinta(clWhite, clGreen);
        pintada = true;
      }
    }
    if (!pintada) {
      const bool aberta = Tipo == TipoConta::Pagar || Tipo == TipoConta::Receber || Tipo == TipoConta::ComissaoPagar;
      const bool paga = Tipo == TipoConta::Pagas || Tipo == TipoConta::Recebido || Tipo == TipoConta::ComissaoPaga;
      // Marks a row that sits on the wrong side: a paid amount in an open list, or no pay date in
      // a settled one. It is reached only when no date colour was given, so an overdue row stays
      // red.
      if ((aberta && L.ValorReal > 0) || (paga && !L.Pagamento.isValid())) pinta(clWhite, clNavy);
    }
  }
  // Must stay after the other rules, since it paints over them. The written-off list never shows a
  // mark, and the two receivable lists use a pale yellow in place of aqua.
  if (!MarcasVazias && L.Marcada) {
    if (Tipo == TipoConta::Receber || Tipo == TipoConta::Recebido)
      pinta(rgbCpr(255, 255, 157), clBlack);
    else if (Tipo != TipoConta::Perdido)
      pinta(clAqua, clBlack);
  }
  return c;
}

// The later test wins: focus hides the read-only grey, which hides the row's colour.
CoresCelula CoresDaCelula(const CoresCelula& Linha, bool SoLeitura, bool SelecionadaComFoco) {
  CoresCelula c = Linha;
  if (SoLeitura) c = CoresCelula{clSilver, clBlack, false};
  if (SelecionadaComFoco) c = CoresCelula{clYellow, clBlack, false};
  return c;
}

// Gives the columns a share of the grid's width, never less than the first width stored in
// Memoria. With a grid of 1000 the first column gets 100; at 800 its share is 80 but it stays 100,
// and at 1200 it grows to 120. Columns beyond the percentages keep their present width.
QList<int> LargurasColunasConta(TipoConta Tipo, int LarguraGrade, const QList<int>& Atuais, QList<int>& Memoria) {
  QList<int> pct = {10, 20, 13, 7, 8, 8, 8, 8};
  if (Tipo == TipoConta::Receber || Tipo == TipoConta::Perdido) pct << 4 << 4 << 6;
  else if (Tipo == TipoConta::Pagar || Tipo == TipoConta::ComissaoPagar) pct << 4 << 5;
  else pct << 4;
  QList<int> r = Atuais;
  while (Memoria.size() < r.size()) Memoria << 0;
  for (int i = 0; i < r.size() && i < pct.size(); ++i) {
    const int largura = LarguraGrade * pct[i] / 100;
    r[i] = std::max(largura, Memoria[i]);
    // Zero means no width stored yet. A column that came out as 0, as in a grid not yet laid out,
    // stays unstored, so its floor is set by a later call.
    if (Memoria[i] == 0) Memoria[i] = r[i];
  }
  return r;
}

// Finds the column to highlight by looking for its field inside the order text, so
// "recpag.DataVencimento" matches "datavencimento". When several match, the last one wins; -1
// means none.
int ColunaDoCampoOrdem(const QStringList& CamposVisiveis, const QString& CampoOrdem) {
  const QString ordem = CampoOrdem.toUpper();
  int r = -1;
  // Empty names have to be skipped, because any text contains the empty one and such a column
  // would be taken as the sorted one.
  for (int i = 0; i < CamposVisiveis.size(); ++i)
    if (!CamposVisiveis[i].isEmpty() && ordem.contains(CamposVisiveis[i].toUpper())) r = i;
  return r;
}

// Turns a clicked title into an order. DiasAtraso and Corrigido are calculated by CorrigeValor and
// don't exist in the table, so they sort by the due date they derive from. A refused field returns
// the untouched OrdemTituloConta.
OrdemTituloConta OrdemDoTitulo(const QString& Campo, bool Arquivo, const QStringList& ColunasDaLista) {
  OrdemTituloConta o;
  const QString t = TabelaDaVista(Arquivo);
  if (Campo.compare(QLatin1String("DiasAtraso"), Qt::CaseInsensitive) == 0 ||
      Campo.compare(QLatin1String("Corrigido"), Qt::CaseInsensitive) == 0) {
    o.OrdemLista = t + QStringLiteral(".datavencimento");
    o.CampoOrdem = QStringLiteral("DataVencimento");
    o.ColunaOrdem = 4;
    return o;
  }
  // The name goes unbound into "order by", so it must both look like a plain identifier and be a
  // column of the list.
  if (!identificadorCpr(Campo)) return o;
  bool existe = false;
  for (const QString& c : ColunasDaLista) existe = existe || c.compare(Campo, Qt::CaseInsensitive) == 0;
  if (!existe) return o;
  o.OrdemLista = t + u'.' + Campo;
  o.CampoOrdem = Campo;
  return o;
}

// First picks a transfer notice from the paid amount, then lets the due date replace it when there
// is no pay date. A receivable planned at 100, unpaid and due yesterday gives the delay warning. A
// planned value that isn't above zero gives no text.
QString AvisoDaLinha(TipoConta Lista, const QString& TipoLinha, double ValorPrevisto, double ValorReal,
                     const QDate& Vencimento, const QDate& Pagamento, const QDate& Hoje) {
  if (!(ValorPrevisto > 0)) return {};
  QString a;
  const bool pago = ValorReal > 0;
  switch (Lista) {
    case TipoConta::Pagar:
      if (pago) a = QStringLiteral("Documento Será Transferido para Contas Pagas.");
      break;
    case TipoConta::Receber:
      if (pago) a = QStringLiteral("Documento Será Transferido para Contas Recebidas.");
      break;
    case TipoConta::Pagas:
      if (!pago) a = QStringLiteral("Documento Será Transferido para Contas a Pagar.");
      break;
    case TipoConta::Recebido:
      if (!pago) a = QStringLiteral("Documento Será Transferido para Contas a Receber.");
      break;
    case TipoConta::ComissaoPagar:
      if (pago) a = QStringLiteral("Documento Será Transferido para Comissões Pagas.");
      break;
    case TipoConta::ComissaoPaga:
      if (!pago) a = QStringLiteral("Documento Será Transferido para Comissões a Pagar.");
      break;
    default:
      break;
  }
  const bool semPagamento = !Pagamento.isValid();
  if (semPagamento && Vencimento.isValid() && Vencimento < Hoje)
    a = QStringLiteral("Atenção. Documento Está com Atraso na Execução !!!");
  else if (semPagamento && Vencimento.isValid() && Vencimento == Hoje)
    a = QStringLiteral("Atenção. Documento Vence Hoje !!!");
  else if (semPagamento && Vencimento.isValid() && Vencimento > Hoje.addDays(30))
    a = QStringLiteral("Documento a Vencer com mais de 30 dias !!!");
  else if (Lista == TipoConta::Receber && TipoLinha.trimmed() == u"8")
    a = QStringLiteral("Documento Será Transferido para Fundos Perdidos.");
  return a;
}

// Adds the fine once and simple interest per day, both as percentages of the original value: 1000
// at 10 days, with a fine of 2 and interest of 0.1, gives 1000 + 20 + 10 = 1030. The fine doesn't
// depend on Dias, so the caller decides whether the debt is late.
Currency ValorComMultaEJuros(Currency Valor, int Dias, double Multa, double Juros) {
  SomaDinheiroVezes s;
  s.Soma(Valor, 1.0);
  s.Soma(Valor, Multa / 100.0);
  s.Soma(Valor, Juros * Dias / 100.0);
  return s.Total();
}

// Without the filter the given rates apply; with it the customer's terms do. A missing date
// returns the planned value. A debt not yet due also keeps its value and returns negative days,
// such as -3 when due in three days.
ValorCorrigido CorrigeValor(double Previsto, const QDate& Vencimento, const QDate& Hoje, double Multa, double Juros,
                            bool ComFiltro, const TermosCliente& Termos) {
  ValorCorrigido v;
  v.Corrigido = Previsto;
  if (!Vencimento.isValid() || !Hoje.isValid()) return v;
  v.Dias = static_cast<int>(Vencimento.daysTo(Hoje));
  if (v.Dias < 0) return v;
  // At the cent, as the collection, the printed listing and the receipt give it.
  auto formula = [&](double m, double j) { return double(ValorComMultaEJuros(Currency(Previsto), v.Dias, m, j)); };
  if (!ComFiltro) {
    v.Corrigido = formula(Multa, Juros);
  } else if (v.Dias > Termos.DiasJuros) {
    // DiasJuros is a grace period, but once it is passed the whole delay counts: with 5 days of
    // grace, a debt 6 days late pays interest for 6. The default rates step in only when the
    // customer has neither; with interest alone set, the fine stays zero.
    v.Corrigido = Termos.Juros + Termos.Multa > 0 ? formula(Termos.Multa, Termos.Juros) : formula(Multa, Juros);
  } else {
    // Within the grace period the debt is shown as not late and keeps its planned value.
    v.Dias = 0;
  }
  return v;
}

QStringList ComandosTranslacao() {
  // One pass over the table gives what the statements of each pair give one
  // after the other: a row is settled when it has both a pay date and a paid
  // amount, and open otherwise; the old letters take the code of their side;
  // a written-off receivable moves only when it received something. Only the
  // rows that change are written, so a second close writes none. A paid amount
  // that is null is none (the test must be true or false, never null, or the row
  // would keep its kind).
  const QString inteiro = QStringLiteral("(DataPagamento is not null and coalesce(valorreal,0)<>0)");
  // The looser test applies only to written-off rows: one sign of payment brings the row back, and
  // the stricter test then chooses its code. An '8' with a pay date but no amount becomes '2';
  // with both it becomes '4'.
  const QString algum = QStringLiteral("(DataPagamento is not null or valorreal>0)");
  // The "where" mirrors the "case" and must change with it: old letters always qualify, an open
  // code only if settled, a settled code only if not. So 'K' with a date and an amount becomes
  // '3', and a '3' that lost its date returns to '1'.
  return {QStringLiteral("update recpag set Tipo=case "
                         "when Tipo in ('1','A','K','3','C','Z') then if(%1,'3','1') "
                         "when Tipo in ('2','B','4','D','8') then if(%1,'4','2') "
                         "when Tipo in ('5','X','6','Y') then if(%1,'6','5') else Tipo end "
                         "where Tipo in ('A','B','C','D','K','X','Y','Z') or (Tipo in ('1','2','5') and %1) or "
                         "(Tipo in ('3','4','6') and not %1) or (Tipo='8' and %2)")
              .arg(inteiro, algum)};
}

// The grouping mark is the leading "Z" of anexado (ComMarcaAgrupamentoSql);
// the stamps after it (a difference posted, "D") belong to the entry and
// outlive the mark.
QString PoeMarcaAgrupamentoSql() {
  // Applying it twice adds no second "Z", as a marked row keeps its text: "D" becomes "ZD" and
  // stays so. The coalesce is needed because concat with null gives null, which would leave the
  // row unmarked.
  return QStringLiteral("anexado=if(") + ComMarcaAgrupamentoSql() +
         QStringLiteral(",anexado,concat('Z',coalesce(anexado,'')))");
}

// Cuts the first character whatever it is, so the statement must be limited to marked rows, as
// ComandoLimpaAgrupamento does. On an unmarked "D" it would erase the stamp.
QString TiraMarcaAgrupamentoSql() { return QStringLiteral("anexado=substring(anexado,2)"); }

QString CarimbosDoAnexado(const QString& Anexado) {
  return Anexado.startsWith(u'Z') ? Anexado.mid(1) : Anexado;
}

QString AcrescentaCarimboDiferencaSql() { return QStringLiteral("anexado=concat(coalesce(anexado,''),'D')"); }

// Keeps one place free for the grouping mark, so a stamped row can still be marked later. If the
// width were 5, three stamps could take a fourth but four could not take a fifth. The mark isn't
// counted, so the answer is the same with or without it.
bool CabeCarimboDiferenca(const QString& Anexado) {
  return CarimbosDoAnexado(Anexado).size() + 1 <= kLarguraAnexado - 1;
}

// An already marked text fits as it is, because PoeMarcaAgrupamentoSql adds nothing to it.
bool CabeMarcaAgrupamento(const QString& Anexado) {
  return Anexado.startsWith(u'Z') || Anexado.size() + 1 <= kLarguraAnexado;
}

// Replaces the stamps with a single "D" and keeps the mark if there is one: "ZDDD" becomes "ZD",
// and null becomes "D". The result is at most two characters long, so it doesn't grow with
// repeated use.
QString CarimboDiferencaRecusadaSql() {
  return QStringLiteral("anexado=concat(if(") + ComMarcaAgrupamentoSql() + QStringLiteral(",'Z',''),'D')");
}

// Removes the mark from the given records, with one bound parameter for each number. An empty list
// returns empty text and binds nothing, as "in ()" isn't valid SQL, so the caller has to skip
// running it. The names restart at marca0 on each call, so two calls shouldn't share one parameter
// list.
QString ComandoLimpaAgrupamento(const QList<qint64>& Recnos, ParametrosSql& Parametros) {
  if (Recnos.isEmpty()) return {};
  QStringList nomes;
  for (const qint64 r : Recnos) {
    nomes << QStringLiteral(":marca%1").arg(nomes.size());
    // The parameter is stored without the colon that the statement shows: ":marca0" is bound as
    // "marca0".
    Parametros.append({nomes.last().mid(1), r});
  }
  // The closing condition leaves alone a listed row whose mark is already gone; without it the row
  // would lose its first stamp.
  return QStringLiteral("update recpag set ") + TiraMarcaAgrupamentoSql() + QStringLiteral(" where recno in (") +
         nomes.join(u',') + QStringLiteral(") and ") + ComMarcaAgrupamentoSql();
}

// Composes the picture's name from the kind's filter word and the state, as in
// "\btn\control\pagarFiltroOn". Renaming PalavraFiltro therefore also changes which picture is
// asked for.
QString FiguraFiltro(TipoConta Tipo, bool Ligado) {
  return QStringLiteral("\\btn\\control\\") + DadosDoTipoConta(Tipo).PalavraFiltro +
         (Ligado ? QStringLiteral("FiltroOn") : QStringLiteral("FiltroOff"));
}

// Returns the trimmed name only when it is a plain file name, and empty text otherwise, which
// callers must treat as no document. Separators, a colon and ".." would let it point to another
// folder or drive. Two dots are refused anywhere, so "a..b" fails as well.
QString NomeDocFtp(const QString& DocFtp) {
  const QString n = DocFtp.trimmed();
  if (n.isEmpty() || n == u"." || n.contains(QLatin1String("..")) || n.contains(u'/') || n.contains(u'\\') ||
      n.contains(u':'))
    return {};
  for (const QChar c : n)
    if (c.unicode() < 0x20) return {};
  return n;
}

