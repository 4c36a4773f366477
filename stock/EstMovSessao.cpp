/*
 * Builds the session value that the movement rules read, so that they work from one object instead
 * of reaching for program globals. Settings come from three places: global variables, the list of
 * network options found on, and one key of the program's INI file. SessaoMovimentoDoPrograma is
 * the entry point and calls ConfiguracaoMovimentoDoPrograma for the settings part. The enabled
 * conversions live in a list shared by the whole process, which has to be set before a session is
 * built for that session to carry them. The result is a snapshot: a global changed afterwards
 * shows only in a session built again.
 */
#include "stock/EstMovSessao.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/FusoDaLoja.h"
#include "platform/KvIniMemoria.h"
#include "stock/UntFuncoesEstoque.h"

// Finds a title from its setting name by walking a small table of name and member pairs. The
// result is a copy, so it stays valid after the configuration is gone.
QString ConfiguracaoMovimento::Titulo(const QString& Setting) const {
  // The table points into this very object, so it is built on each call. Made static, it would
  // keep the addresses of the first configuration asked and answer for every other one with that
  // one's titles.
  const struct {
    const char* Nome;
    const QString* Valor;
  } titulos[] = {{"TituloVenda", &TituloVenda},           {"TiTuloCompra", &TiTuloCompra},
                 {"TituloOrcamento", &TituloOrcamento},   {"TituloEntInterna", &TituloEntInterna},
                 {"TituloPedido", &TituloPedido},         {"TituloSaiInterna", &TituloSaiInterna},
                 {"TituloDevCliente", &TituloDevCliente}, {"TituloDevFornecedor", &TituloDevFornecedor},
                 {"TituloOrdemServico", &TituloOrdemServico}};
  // The comparison is exact, case included: "TiTuloCompra" finds the purchase title,
  // "TituloCompra" does not.
  for (const auto& t : titulos)
    if (Setting == QLatin1String(t.Nome)) return *t.Valor;
  // An unknown name gives an empty string, which a caller cannot tell from a title that is set but
  // empty.
  return {};
}

// In the plain assignments the left side is the field and the right side the global, often with
// the same name. This works because the function is not a member of the struct; inside it, the
// bare name would mean the field itself.
ConfiguracaoMovimento ConfiguracaoMovimentoDoPrograma(const SessaoPrograma& Programa) {
  ConfiguracaoMovimento c;
  c.visiveldestinatario = visiveldestinatario;
  c.movimentoexigirlote = movimentoexigirlote;
  c.Petitemfornecedor = Petitemfornecedor;
  c.UsoNaturezaProduto = UsoNaturezaProduto;
  c.EstoqueIcmsSubstituicao = EstoqueIcmsSubstituicao;
  c.compraalteraestoquefornecedor = CompraAlteraEstoqueFornecedor;
  c.UnidadeRelacionada = UnidadesRelacionadasEmUso();
  // The network options without a value of their own: from the options the
  // program found on.
  const QStringList& ligadas = Programa.OpcoesRede;
  // Matches a whole entry of the list, ignoring case: "MovimentoOrcamentoKM" turns on
  // movimentoorcamentokm, while "movimentoorcamento" does not. A name absent from the list is
  // simply false, so a mistyped key raises no error.
  const auto ligada = [&](const char* chave) { return ligadas.contains(QLatin1String(chave), Qt::CaseInsensitive); };
  c.estoquereducaoicmssubstituicao = ligada("estoquereducaoicmssubstituicao");
  c.movimentovendavalorfretenoproduto = ligada("movimentovendavalorfretenoproduto");
  c.movimentoordemservicokm = ligada("movimentoordemservicokm");
  c.movimentoorcamentokm = ligada("movimentoorcamentokm");
  c.movimentoordemservicoipi = ligada("movimentoordemservicoipi");
  c.compracalculavenda = ligada("compracalculavenda");
  c.incluirfornecedorvenda = ligada("incluirfornecedorvenda");
  c.movimentoativarextra1 = ligada("movimentoativarextra1");
  c.movimentoativarextra2 = ligada("movimentoativarextra2");
  c.movimentoativarextra3 = ligada("movimentoativarextra3");
  c.movimentoativarxpednitemped = ligada("movimentoativarxpednitemped");
  c.vendaexibirmargemabaixo = ligada("vendaexibirmargemabaixo");
  c.movimentoitemjalancado = ligada("movimentoitemjalancado");
  c.lancarvendakitproducao = ligada("lancarvendakitproducao");
  c.metodocalculoicmssubstituicao = ligada("metodocalculoicmssubstituicao");
  c.VisivelPrecoVenda = VisivelPrecoVenda;
  c.VisivelPrecoRevenda = VisivelPrecoRevenda;
  c.VisivelPrecoPromocao = VisivelPrecoPromocao;
  c.VisivelPrecoPromocaoRevenda = VisivelPrecoPromocaoRevenda;
  c.editarbaseeicms = ligada("editarbaseeicms");
  c.estoqueunirvendajuntaritensiguais = ligada("estoqueunirvendajuntaritensiguais");
  c.TituloVenda = TituloVenda;
  c.TiTuloCompra = TiTuloCompra;
  c.TituloOrcamento = TituloOrcamento;
  c.TituloEntInterna = TituloEntInterna;
  c.TituloPedido = TituloPedido;
  c.TituloSaiInterna = TituloSaiInterna;
  c.TituloDevCliente = TituloDevCliente;
  c.TituloDevFornecedor = TituloDevFornecedor;
  c.TituloOrdemServico = TituloOrdemServico;
  c.TipoOrdenacao = TipoOrdenacao;
  c.TipoImpressao = TipoImpressao;
  c.ImpressaoPadraoMovimento = ImpressaoPadraoMovimento;
  c.AngolaNif = AngolaNif;
  c.pedidoimprimeemissao = ligada("pedidoimprimeemissao");
  c.notaa5letterlocalizacao = ligada("notaa5letterlocalizacao");
  c.movimentoimprimaorcamentosempreco = ligada("movimentoimprimaorcamentosempreco");
  {
    // The block ends the INI reader's life as soon as its one value is taken. The prefix is
    // trimmed, so a value of spaces alone counts as empty.
    TKvIniMemoria ini;
    ini.LeArquivo(ArquivoIniPrograma());
    c.PrefixoContratoFirma =
        ini.ReadString(QStringLiteral("Movimento"), QStringLiteral("PrefixoContratoFirma"), QString()).trimmed();
  }
  c.TipoConversao = TipoConversao;
  c.FormatoData = FormatoData;
  c.NomeMovimentoExtra1 = NomeMovimentoExtra1;
  c.NomeMovimentoExtra2 = NomeMovimentoExtra2;
  c.NomeMovimentoExtra3 = NomeMovimentoExtra3;
  c.MultaAtraso = MultaAtraso;
  c.JurosMora = JurosMora;
  c.SimboloMoeda = SimboloMoeda;
  c.Versao = VersaoPrograma;
  // Works together with TipoOrdenacao: with "[DATA] (Crescente)" there, LeOrdemConfigurada yields
  // "DATA", and an entry "[DATA] (data)" here lets ColunaDaOrdem turn it into the column data.
  c.CampoConversao = Programa.CampoConversao;
  c.DescontoMaximo = DescontoMaximo;
  c.DiasReservaCancelar = DiasReservaCancelar;
  c.DiasAtrasoBloqueio = DiasAtrasoBloqueio;
  c.VendaClientePadrao = VendaClientePadrao;
  c.VendaMemo = VendaMemo;
  c.ServicoMemo = ServicoMemo;
  c.OrcamentoMemo = OrcamentoMemo;
  c.PrePedidoMemo = PrePedidoMemo;
  c.PedidoMemo = PedidoMemo;
  c.VendaVendedor = VendaVendedor;
  c.CompraVendedor = CompraVendedor;
  c.VendaCustoPrincipal = VendaCustoPrincipal;
  c.VendaCustoSecundario = VendaCustoSecundario;
  c.VendaFormaPagamento = VendaFormaPagamento;
  c.VendaContaCliente = VendaContaCliente;
  c.CompraCustoPrincipal = CompraCustoPrincipal;
  c.CompraCustoSecundario = CompraCustoSecundario;
  c.CompraFormaPagamento = CompraFormaPagamento;
  c.CompraContaCliente = CompraContaCliente;
  c.FormulaCalculo = FormulaCalculo;
  c.FormulaCalculoPro = FormulaCalculoPro;
  c.FormulaCalculoProRev = FormulaCalculoProRev;
  c.modeloNfe = modeloNfe;
  c.metodocustomedio = metodocustomedio;
  c.CustoMudaValor = CustoMudaValor;
  c.metodocalculocustomedio = metodocalculocustomedio;
  c.clientevendaobrigacadastro = clientevendaobrigacadastro;
  c.estmovconsignacaopendente = ligada("estmovconsignacaopendente");
  c.estmovdataretornoobrigatorio = ligada("estmovdataretornoobrigatorio");
  c.movnotafiscalalterafinanceiro = ligada("movnotafiscalalterafinanceiro");
  // Copies the shared list as it stands now; a later DefineConversoesHabilitadas does not reach
  // this configuration.
  c.Conversoes = ConversoesHabilitadas();
  c.NumeracaoSimilar = ligada("NumeracaoSimilar");
  c.converterorcamentopedidofornecedor = ligada("converterorcamentopedidofornecedor");
  c.EstoqueNegativo = EstoqueNegativo;
  c.estoquenegativoorcamentomovimento = estoquenegativoorcamentomovimento;
  c.EstoqueAvisoSaldo = EstoqueAvisoSaldo;
  c.saidainternaprecocusto = saidainternaprecocusto;
  c.saidainternaprecovenda = saidainternaprecovenda;
  c.cfopobrigatorio = cfopobrigatorio;
  c.movpermitevalorzerado = movpermitevalorzerado;
  c.AbateDescontoComissao = AbateDescontoComissao;
  c.compramudavalor = compramudavalor;
  c.metodoaproximacao = metodoaproximacao;
  // The global holds text and the field a number. Text that does not convert becomes 0, the same
  // as a rate of zero.
  c.IssPadrao = DecimalDoTexto(IssPadrao).value_or(0);
  c.DescartarDigitos = DescartarDigitos;
  c.NotaFiscalCodigoBarra = NotaFiscalCodigoBarra;
  c.ultimoprecovenda = ultimoprecovenda;
  c.EstoqueAvisoAbaixoMinimo = EstoqueAvisoAbaixoMinimo;
  c.petcomissionadoexige = petcomissionadoexige;
  c.obrigatoriolancarserial = obrigatoriolancarserial;
  c.percentualdevolucaoconsignacao = percentualdevolucaoconsignacao;
  c.PercentualMenorPreco = PercentualMenorPreco;
  return c;
}

SessaoMovimento SessaoMovimentoDoPrograma(const SessaoPrograma& Programa) {
  SessaoMovimento s;
  s.Base = SessaoCaixaDosGlobais(Programa);
  s.Config = ConfiguracaoMovimentoDoPrograma(Programa);
  s.EmpresasVisiveis = Programa.EmpresasVisiveis;
  s.EmpresasGrupo = Programa.EmpresasGrupo;
  return s;
}

namespace {
QStringList& conversoesHabilitadas() {
  // Created on first use, so it exists even when another unit's static initialisation asks for it.
  // It starts empty.
  static QStringList lista;
  return lista;
}
}  // namespace

// Replaces the whole list rather than adding to it; an empty argument clears it.
void DefineConversoesHabilitadas(QStringList Conversoes) { conversoesHabilitadas() = std::move(Conversoes); }

// Hands out the live list, not a copy: a caller that keeps the reference sees the next
// replacement.
const QStringList& ConversoesHabilitadas() { return conversoesHabilitadas(); }
