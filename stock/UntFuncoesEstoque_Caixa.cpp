// Item entry at the till: the till's items table, the balance check that counts
// what the till already holds, the scale, the related units and price windows,
// the fee products and the notice of pending NFC-e.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "app/core/SessaoCaixa.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

// The two-argument IncluiItemLocal passes this global to the longer overload. There a parameter of
// the same name hides it, so code inside that overload sees the caller's column and not this one.
QString ColunaPrecoAtual;
// Reaches item entry through the session's Config. While it is false, a product with a row in the
// serie table is refused when entered by its own code.
bool caixavendasemserial = false;
bool UsaUnidadeRelacionada = false;

// Either flag alone puts related units in use. ConfiguracaoCaixaDoPrograma stores this combined
// answer, so S.Config.UsaUnidadeRelacionada can be true while the global of that name is false.
bool UnidadesRelacionadasEmUso() { return UsaUnidadeRelacionada || IgnoraUnidadeRelacionada; }

namespace {

// The callback lives in a function-local static, built on the first call, so it can be set even
// while other globals are still being constructed. It is returned by reference because
// DefineLePesoBalanca assigns through it. The next two accessors work the same way.
LeitorPesoBalanca& leitorPeso() {
  static LeitorPesoBalanca l;
  return l;
}
AberturaUnidadeRelacionada& aberturaUnidade() {
  static AberturaUnidadeRelacionada a;
  return a;
}
AberturaEscolhePrecoVenda& aberturaPrecoVenda() {
  static AberturaEscolhePrecoVenda a;
  return a;
}

// Shared by the two reads of estoque in IncluiItemLocal, by product key and by recno, so that both
// give a row with the same fields. A field the rest of that method needs from either row belongs
// in this list; area is added only by the first read.
const QString& colunasProduto() {
  static const QString s = QStringLiteral(
      "recno,tipoproduto,saldo,ativo,icms,CobrarIcms,reducaobase,detalhada,unidade,descricao,tributaria,pesavel,"
      "ClassificacaoFiscal,ComissaoProduto,ComissaoValorProduto,Observacao,minimo,precovenda,id_Est,"
      "codigofornecedor,codigo");
  return s;
}

}  // namespace

QString TabelaItensCaixa() { return NomeTabelaMaquina(QStringLiteral("itbalcao")); }
// Makes the same choice, with the same arguments, as SessaoCaixaDosGlobais makes for its Local
// connection when there is a network one. Code working from the program's session therefore
// reaches the till's table through the connection the till's own session uses.
TZConnection* ConexaoItensCaixa(const SessaoPrograma& Programa) {
  return EscolheConexao(Programa.Local, Programa.Rede);
}

ConfiguracaoCaixa ConfiguracaoCaixaDoPrograma(const SessaoPrograma& Programa) {
  ConfiguracaoCaixa c;
  c.caixavendasemserial = caixavendasemserial;
  c.TemSerie = TemSerie;
  c.UsaUnidadeRelacionada = UnidadesRelacionadasEmUso();
  c.PagamentoPrecoPercentual = PagamentoPrecoPercentual;
  c.emitirnfcefinalvenda = emitirnfcefinalvenda;
  c.estoqueexcluirreferencia = estoqueexcluirreferencia;
  c.EstoqueNegativo = EstoqueNegativo;
  c.estoquenegativoorcamento = estoquenegativoorcamento;
  c.AlertaSaldoNegativo = AlertaSaldoNegativo;
  c.DolarDia = DolarDia;
  c.Balanca = Balanca;
  c.PortaBalanca = PortaBalanca;
  c.BalancaBaudrate = BalancaBaudrate;
  c.CodigoFilizola = CodigoFilizola;
  c.CodigoToledo = CodigoToledo;
  c.codigopesagemautomatico = codigopesagemautomatico;
  c.caixacodbalancapeso = caixacodbalancapeso;
  c.metodoaproximacao = metodoaproximacao;
  c.titulovendedor = titulovendedor;
  c.CaixaPapel = CaixaPapel;
  c.CaixaPapelOrdemServico = CaixaPapelOrdemServico;
  c.TipoTef = TipoTef;
  c.emitircfesatfinalvenda = emitircfesatfinalvenda;
  c.notafiscalpaulista = notafiscalpaulista;
  c.GavetaNaoFiscal = GavetaNaoFiscal;
  c.FormaPagamentoComprovante = FormaPagamentoComprovante;
  c.SimboloMoeda = SimboloMoeda;
  c.LinhaEmpresa1 = LinhaEmpresa1;
  c.LinhaEmpresa2 = LinhaEmpresa2;
  c.LinhaEmpresa3 = LinhaEmpresa3;
  c.titulocaixa = titulocaixa;
  c.vendanotasimplesnaoimprimetroca = vendanotasimplesnaoimprimetroca;
  c.ComissaoProduto = ComissaoProduto;
  c.convorcsemapagar = convorcsemapagar;
  c.VendaCustoPrincipal = VendaCustoPrincipal;
  c.VendaCustoSecundario = VendaCustoSecundario;
  c.VendaContaCliente = VendaContaCliente;
  c.VendaFormaPagamento = VendaFormaPagamento;
  c.CartaoPrincipal = CartaoPrincipal;
  c.CartaoSecundario = CartaoSecundario;
  c.DescontoMaximo = DescontoMaximo;
  c.lucrominimovenda = lucrominimovenda;
  c.EnviarCaixaPapel = EnviarCaixaPapel;
  c.caixatrococonfirmar = caixatrococonfirmar;
  c.caixaqtdeconfirmar = caixaqtdeconfirmar;
  c.Parcela1 = Parcela1;
  c.Parcela2 = Parcela2;
  c.Parcela3 = Parcela3;
  c.Parcela4 = Parcela4;
  c.Parcela5 = Parcela5;
  c.Parcela6 = Parcela6;
  c.Parcela7 = Parcela7;
  c.NomePrecoVenda = NomePrecoVenda;
  c.NomePrecoPromocao = NomePrecoPromocao;
  c.NomePrecoRevenda = NomePrecoRevenda;
  c.NomePrecoPromocaoRevenda = NomePrecoPromocaoRevenda;
  c.CaixaForma2 = CaixaForma2;
  c.CaixaForma3 = CaixaForma3;
  c.CaixaForma4 = CaixaForma4;
  c.ImpressoraNotaConsumidor = ImpressoraNotaConsumidor;
  c.ImpressoraPadraoLocal = ImpressoraPadraoLocal;
  c.BalcaoPapel = BalcaoPapel;
  c.titulobalcao = titulobalcao;
  c.FormaPagamentoAssinatura = FormaPagamentoAssinatura;
  c.VendaMemo = VendaMemo;
  c.gourmetqtdelinhastopo = gourmetqtdelinhastopo;
  c.gourmetqtdelinhasRodape = gourmetqtdelinhasRodape;
  c.FormaPagamentoTroca = FormaPagamentoTroca;
  c.formapagamentofidelidade = formapagamentofidelidade;
  c.CaixaCfopNfcecab = CaixaCfopNfcecab;
  c.cxexibirformasdinheiro = cxexibirformasdinheiro;
  c.caixacapturaalteradesconto = caixacapturaalteradesconto;
  c.atualizarformapagcliente = atualizarformapagcliente;
  c.contacorrenteviculada = contacorrenteviculada;
  c.mudadiautil = mudadiautil;
  c.modelodocfiscalcx = modelodocfiscalcx;
  c.UnidadeInteira = UnidadeInteira;
  c.pais = pais;
  c.nfeexigepiscofins = nfeexigepiscofins;
  c.poyntativo = poyntativo;
  c.NumeracaoMultiEmpresa = NumeracaoMultiEmpresa;
  c.EstadoEmpresa = EstadoEmpresa;
  c.TipoPrecoAplicar = TipoPrecoAplicar;
  // The legal-name heading is a box of the workstation's settings.
  c.imprimerazaosocial = Programa.OpcoesLocais.contains(QStringLiteral("imprimerazaosocial"), Qt::CaseInsensitive);
  c.EstadoIbptax = EstadoIbptax;
  c.atividadenfeipibaseicms = atividadenfeipibaseicms;
  c.nfeexibirvendedorobs = nfeexibirvendedorobs;
  c.nfceexibiritens = nfceexibiritens;
  c.nfceimpitemumalinha = nfceimpitemumalinha;
  c.cfopobrigatorionositens = cfopobrigatorionositens;
  c.nfceenviarcodfornecedor = nfceenviarcodfornecedor;
  c.nfeexibirseriaisitens = nfeexibirseriaisitens;
  c.brisvelfichatecnicabaixaconstante = brisvelfichatecnicabaixaconstante;
  c.TrocoRelogio = TrocoRelogio;
  c.viatef = viatef;
  c.tefcabecalhovia = tefcabecalhovia;
  c.tefimpressoraguilhotina = tefimpressoraguilhotina;
  // These two lists come from the program's session and not from globals. SessaoProgramaDoCaixa
  // puts them back as OpcoesLocais and Direitos, so both directions must stay in step.
  c.ListaConfigLocal = Programa.OpcoesLocais;
  c.ListaDireitos = Programa.Direitos;
  return c;
}

// Builds the till's session from the program's session and the remaining globals. The overloads in
// this file that take no session call it on each use, so they work with the settings as they are
// at that moment.
SessaoCaixa SessaoCaixaDosGlobais(const SessaoPrograma& programa) {
  SessaoCaixa s;
  s.Login = programa.Login;
  s.Empresa = programa.Empresa;
  s.Maquina = programa.Maquina;
  s.TabelaConfig = programa.TabelaConfig;
  s.Ip = IpDesteMicro;
  s.EmailAssinatura = EmailAssinaturaLogado;
  s.SistemaAtivo = programa.Sistema;
  s.Modulo = programa.Modulo;
  s.Aparencia = programa.Aparencia;
  // Must follow the copy of Aparencia, which would otherwise overwrite the module key set here.
  s.Aparencia.ChaveModulo = ChaveModulo;
  // Without a network connection none of the three is assigned and they keep the defaults of
  // SessaoCaixa. With one, it is also the second argument from which Local and Tmp are chosen.
  if (programa.Rede) {
    s.Rede = programa.Rede;
    s.Local = EscolheConexao(programa.Local, programa.Rede);
    s.Tmp = EscolheConexao(programa.Tmp, programa.Rede);
  }
  s.Config = ConfiguracaoCaixaDoPrograma(programa);
  return s;
}

// The way back from SessaoCaixaDosGlobais, for till code that calls a routine taking a program
// session, as the balance check does for its recount.
SessaoPrograma SessaoProgramaDoCaixa(const SessaoCaixa& S) {
  // What the till's session does not carry as a program session does (the network
  // options, the conversion fields, the companies' lists, the look) stays the
  // program's.
  SessaoPrograma p = SessaoDoPrograma();
  // The fields the till does carry overwrite the program's, after the copy above. The connections
  // are taken as they stand in S, so a null one there replaces the program's too.
  p.Login = S.Login;
  p.Empresa = S.Empresa;
  p.Maquina = S.Maquina;
  p.TabelaConfig = S.TabelaConfig;
  p.Sistema = S.SistemaAtivo;
  p.Modulo = S.Modulo;
  p.Rede = S.Rede;
  p.Local = S.Local;
  p.Tmp = S.Tmp;
  p.Direitos = S.Config.ListaDireitos;
  p.OpcoesLocais = S.Config.ListaConfigLocal;
  return p;
}

SorteioNumero SorteioDaSessao(const SessaoCaixa& S) {
  // The values are given by position, so their order has to follow SorteioNumero's own.
  return SorteioNumero{S.Rede, S.Config.NumeracaoMultiEmpresa, S.Maquina, S.Apelido()};
}

AutorLog AutorLogDaSessao(const SessaoCaixa& S) { return AutorLogDe(S); }

void DefineLePesoBalanca(LeitorPesoBalanca l) { leitorPeso() = std::move(l); }
// With no reader installed the answer is nullopt, the form that stands for no weight.
// IncluiItemLocal turns it into 0 and refuses the line, so a missing reader never sells a quantity
// of its own making.
std::optional<double> PesoDaBalanca(const SessaoCaixa& Sessao, const QString& Descricao) {
  return leitorPeso() ? leitorPeso()(Sessao, Descricao) : std::nullopt;
}

void DefineEscolheUnidadeRelacionada(AberturaUnidadeRelacionada a) { aberturaUnidade() = std::move(a); }
// Asks the installed callback which related unit to use. Callers give either the product's Recno
// or, when no product was found, the typed Codigo with its Empresa. Without a callback the result
// is a default choice.
EscolhaUnidadeRelacionada EscolheUnidade(const QString& Recno, const QString& Codigo, const QString& Coluna,
                                         const QString& Empresa) {
  // Brings the column to a plain number and falls back to 1. " 3 " becomes "3", while an empty
  // text, "0" or letters convert to 0 and so become "1".
  const qint64 c = Coluna.trimmed().toLongLong();
  const QString coluna = c != 0 ? QString::number(c) : QStringLiteral("1");
  return aberturaUnidade() ? aberturaUnidade()(Recno, Codigo, coluna, Empresa) : EscolhaUnidadeRelacionada();
}

void DefineEscolhePrecoVenda(AberturaEscolhePrecoVenda a) { aberturaPrecoVenda() = std::move(a); }
// The second argument is accepted but unnamed: only Recno and Data reach the callback. Without a
// callback the answer is nullopt, that is, no price chosen.
std::optional<double> EscolhePrecoVenda(const QString& Recno, const QString&, const QString& Data) {
  return aberturaPrecoVenda() ? aberturaPrecoVenda()(Recno, Data) : std::nullopt;
}

// A unit's own price wins whenever it is above zero. Otherwise the product's price is multiplied
// by the units held: with no unit price, a product at 2,50 and a unit of 12, the result is 30,00.
// With no related quantity the product's price is returned as it is.
double PrecoDaUnidadeRelacionada(double PrecoUnidade, double PrecoProduto, double QtdeRelacionada) {
  // Written as a negated comparison so that a quantity that is not a number also takes this way
  // out and never reaches the multiplication.
  if (PrecoUnidade > 0 || !(QtdeRelacionada > 0)) return PrecoUnidade > 0 ? PrecoUnidade : PrecoProduto;
  return double(DinheiroVezes(Currency(PrecoProduto), QtdeRelacionada));
}

// A line's quantity in units of stock, as an SQL expression: 2 packs of 12 count as 24. A null or
// zero QtdeRelacionada falls to the else branch and counts qtde itself.
const QString& QtdeEstocadaSql() {
  static const QString s = QStringLiteral("(case when QtdeRelacionada>0 then qtde*QtdeRelacionada else qtde end)");
  return s;
}

namespace {

// True means the quantity may go ahead. The product's balance must cover Qtde plus what the till
// already holds: with a balance of 10, lines of 7 and a return of 1, asking for 5 needs 5 + 6 = 11
// and fails, and the message shows 4 available. A failed test may offer a recount and then goes
// through the loop once more.
bool testaSaldoBalcao(const SessaoCaixa& S, const QString& Origem, const QString& Empresa, const QString& Codigo,
                      double Qtde, int RecnoIgnorar, const SaldoLido* Lido) {
  const ConfiguracaoCaixa& cfg = S.Config;
  // Only both settings together skip the check. With just one on, the balance is still read, and
  // the origin decides below whether a shortage warns or refuses.
  if (cfg.EstoqueNegativo && cfg.estoquenegativoorcamento) return true;
  const QString origem = Origem.toLower();
  const bool balcao = origem == QLatin1String("balcao");
  const QString tabela = S.TabelaMaquina(QStringLiteral("itbalcao"));
  bool ofereceu = false;
  for (;;) {
    // After a recount the balance is read again.
    const bool lido = Lido && !ofereceu;
    const Registro p =
        lido ? Registro()
             : registro(QStringLiteral("select tipoproduto,saldo from estoque where") + chaveProduto(Codigo, Empresa),
                        S.Rede);
    // Lido stands in for the row only on the first pass. After a recount its figures are out of
    // date, so type and balance then come from the query.
    const QString tipo = lido ? Lido->TipoProduto : p[QStringLiteral("tipoproduto")];
    // A product that is not found passes, and so does a type other than these two, such as a
    // service: balance is kept to only for goods and raw material. The accented name needs
    // QStringLiteral, since QLatin1String would take its UTF-8 bytes as two separate characters.
    if ((!lido && p.vazio()) || (tipo != QLatin1String("Produto") && tipo != QStringLiteral("Matéria Prima")))
      return true;
    // What the till holds of the product: its lines (not the ones marked "E"), less
    // the lines given back ("D").
    QString linhas = QStringLiteral("imprimiu<>'E' and empresa=") + q(Empresa) + QStringLiteral(" and tipo<>'D'");
    // Leaves one line out of the sum, so a caller testing the new whole quantity of a line already
    // in the till does not count that line twice.
    if (RecnoIgnorar != 0) linhas += QStringLiteral(" and recno<>") + QString::number(RecnoIgnorar);
    double s1 = 0, s2 = 0;
    // Sums read beforehand serve only when no line is to be left out, because a finished total
    // can't be taken apart again.
    if (lido && Lido->NoCaixaLido && RecnoIgnorar == 0) {
      s1 = Lido->NoCaixa;
      s2 = Lido->Devolvido;
    } else {
      const QString& qtde = QtdeEstocadaSql();
      // Both sums come from one pass over the code's lines. The till's table is read on the local
      // connection, while the product's balance comes from the network one.
      const Registro somas = registro(QStringLiteral("select sum(case when ") + linhas + QStringLiteral(" then ") +
                                          qtde + QStringLiteral(" else 0 end) as s1,sum(case when tipo='D' then ") +
                                          qtde + QStringLiteral(" else 0 end) as s2 from ") +
                                          tabela + QStringLiteral(" where Codigo=") + q(Codigo),
                                      S.Local);
      s1 = somas.num(QStringLiteral("s1"));
      s2 = somas.num(QStringLiteral("s2"));
    }
    const double saldo = lido ? Lido->Saldo : p.num(QStringLiteral("saldo"));
    const double noCaixa = s1 - s2;
    // On the quantity's places: a balance of 0,3 covers 0,1 more with 0,2 in the till.
    if (ComparaNasCasas(saldo, Qtde + noCaixa, CasasQuantidade) >= 0) return true;
    const QString texto = S.Apelido() + QStringLiteral(", Solicitado [ ") + FloatToStr(Qtde) +
                          QStringLiteral(" ] Disponível [ ") + FloatToStr(saldo - noCaixa) + QStringLiteral(" ] !!!");
    bool resultado = false;
    // Only a budget ("balcao") with negative balance allowed for budgets gets the yellow notice
    // and goes on. Every other case shows the red message and is refused.
    if (!balcao || !cfg.estoquenegativoorcamento) {
      MostraMensagem(texto, QStringLiteral("Saldo insuficiente"), QStringLiteral("OK"), 0, clRed, 0, 0);
    } else {
      MostraMensagem(texto, QStringLiteral("Alerta Saldo"), QStringLiteral("OK"), 0, clYellow, 0, 0);
      resultado = true;
    }
    // A recount is offered only where the shortage blocks the sale: at the till, or in a budget,
    // while the setting for that origin forbids a negative balance. Other origins get the message
    // and the result.
    const bool oferece =
        (origem == QLatin1String("caixa") && !cfg.EstoqueNegativo) || (balcao && !cfg.estoquenegativoorcamento);
    // The flag also ends the loop. On the second pass ofereceu is already true, so a balance still
    // short after the recount returns here without a second question.
    if (ofereceu || !oferece) return resultado;
    ofereceu = true;
    // Only the exact answer "SIM" starts the recount; anything else, including a closed dialog
    // that gives another text, refuses the quantity.
    if (MostraMensagem(S.Apelido() + QStringLiteral(", Deseja que reconte o código [") + Codigo + QStringLiteral("] ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
      return false;
    MostraAlerta(QStringLiteral("Recontando Produto código=") + Codigo + QStringLiteral(" Empresa:") + Empresa);
    // The recount takes a program session, so the till's is converted. The empty alert that
    // follows takes down the notice shown before it.
    RecontaProduto(SessaoProgramaDoCaixa(S), Codigo, Empresa, false, false);
    MostraAlerta(QString());
  }
}

}  // namespace

bool TestaSaldoBalcao(const SessaoCaixa& Sessao, const QString& Origem, const QString& Empresa, const QString& Codigo,
                      double Qtde, int RecnoIgnorar) {
  return testaSaldoBalcao(Sessao, Origem, Empresa, Codigo, Qtde, RecnoIgnorar, nullptr);
}

// For callers without a till session: one is built from the program's globals for this call alone.
bool TestaSaldoBalcao(const QString& Origem, const QString& Empresa, const QString& Codigo, double Qtde,
                      int RecnoIgnorar) {
  return testaSaldoBalcao(SessaoCaixaDosGlobais(SessaoDoPrograma()), Origem, Empresa, Codigo, Qtde, RecnoIgnorar,
                          nullptr);
}

// For callers that have already read the product's type and balance, which saves that query on the
// first pass. No line can be left out here: RecnoIgnorar goes in as 0, which is also what lets
// sums read beforehand be used.
bool TestaSaldoBalcaoLido(const SessaoCaixa& Sessao, const QString& Origem, const QString& Empresa,
                          const QString& Codigo, double Qtde, const SaldoLido& Lido) {
  return testaSaldoBalcao(Sessao, Origem, Empresa, Codigo, Qtde, 0, &Lido);
}

bool TestaSaldoBalcaoLido(const QString& Origem, const QString& Empresa, const QString& Codigo, double Qtde,
                          const SaldoLido& Lido) {
  return testaSaldoBalcao(SessaoCaixaDosGlobais(SessaoDoPrograma()), Origem, Empresa, Codigo, Qtde, 0, &Lido);
}

// Works out price times quantity, less the discount, plus the surcharge. 3 at 1,50 with 0,25 off
// and 0,10 added make 4,35. The terms are added up first and brought to money once at the end, so
// no partial rounding gets into the total.
Currency TotalDaLinhaCaixa(const ConfiguracaoCaixa& Config, Currency Preco, double Qtde, Currency Desconto,
                           Currency Acrescimo) {
  SomaDinheiroVezes bruto;
  bruto.Soma(Preco, Qtde);
  bruto.Soma(Desconto, -1);
  bruto.Soma(Acrescimo, 1);
  // The method "T" takes the cut total; any other value, an empty one included, takes the ordinary
  // one.
  return Config.metodoaproximacao == u"T" ? bruto.TotalCortado() : bruto.Total();
}

// Recomputes the total, and with it the commission, of the line named by Recno, or of every line
// in the table when Recno is empty. It must run after a change to a line's quantity, price,
// discount or surcharge, because the stored total does not follow by itself.
void TotalizaLinhasCaixa(const SessaoCaixa& S, const QString& Tabela, const QString& Recno) {
  TZQuery l(S.Local);
  // Discount, surcharge and commission may be null in a line, and a null counts as 0 in the sum.
  l.SQL.SetText(QStringLiteral("select recno,qtde,precovenda,coalesce(vldesconto,0) as vldesconto,"
                               "coalesce(vlacrescimo,0) as vlacrescimo,coalesce(comissao,0) as comissao from ") +
                Tabela + (Recno.isEmpty() ? QString() : QStringLiteral(" where recno=:recno")));
  if (!Recno.isEmpty()) l.ParamByName(QStringLiteral("recno"))->SetAsString(Recno);
  l.Open();
  // Both updates are set up once and run again for each line with new parameters. The commission
  // has its own statement because only lines with a percentage get it; in the others the stored
  // amount stays untouched.
  TZQuery u(S.Local), com(S.Local);
  u.SQL.SetText(QStringLiteral("update ") + Tabela + QStringLiteral(" set total=:total where recno=:recno"));
  com.SQL.SetText(QStringLiteral("update ") + Tabela + QStringLiteral(" set vlcomissao=:valor where recno=:recno"));
  for (l.First(); !l.Eof(); l.Next()) {
    const auto num = [&](const char* c) { return l.FieldByName(QString::fromLatin1(c))->AsFloat(); };
    const QString recno = l.FieldByName(QStringLiteral("recno"))->AsString();
    const Currency total = TotalDaLinhaCaixa(S.Config, Currency(num("precovenda")), num("qtde"),
                                             Currency(num("vldesconto")), Currency(num("vlacrescimo")));
    u.ParamByName(QStringLiteral("total"))->SetAsFloat(double(total));
    u.ParamByName(QStringLiteral("recno"))->SetAsString(recno);
    u.ExecSQL();
    // The commission follows the line's new total, by the rule a new line's
    // takes (an amount a unit is kept as the percentage of the total it makes),
    // on the exact total rounded once: 7 % of 1,50 is 0,11, where the server's
    // round() of the double product (0,10499...) gave 0,10.
    if (num("comissao") > 0) {
      com.ParamByName(QStringLiteral("valor"))->SetAsFloat(double(DinheiroVezes(total, num("comissao") / 100)));
      com.ParamByName(QStringLiteral("recno"))->SetAsString(recno);
      com.ExecSQL();
    }
  }
}

void IncluiItemLocal(DadosItemLocal D, QString& Mensagem) {
  IncluiItemLocal(SessaoCaixaDosGlobais(SessaoDoPrograma()), ColunaPrecoAtual, std::move(D), Mensagem);
}

// Adds an item to the till's table, either as a new line or as more quantity on an existing one.
// An empty Mensagem on return means it went in; otherwise it holds the reason and nothing was
// written. D is a copy that gets filled in step by step, so the order matters: product and unit
// first, then the checks, the price, the texts and taxes, and last the write.
void IncluiItemLocal(const SessaoCaixa& S, const QString& ColunaPrecoAtual, DadosItemLocal D, QString& Mensagem) {
  const ConfiguracaoCaixa& cfg = S.Config;
  Mensagem.clear();
  if (D.Imprimiu.trimmed().isEmpty()) D.Imprimiu = QStringLiteral("N");
  const QString tabela = S.TabelaMaquina(QStringLiteral("itbalcao"));
  TZConnection* local = S.Local;
  Registro p = registro(QStringLiteral("select area,") + colunasProduto() + QStringLiteral(" from estoque where") +
                            chaveProduto(D.Codigo, D.Empresa),
                        S.Rede);
  // The related unit chosen for this item (none: the product's own unit).
  EscolhaUnidadeRelacionada escolhida;
  // Puts the chosen unit into the line. A quantity of zero or less means that no unit was chosen
  // and leaves D alone. A unit without a price sets only its quantity, and the line's price stays
  // for the later steps to settle.
  const auto aplicaRelacionada = [&] {
    const double relacionada = escolhida.QtdeRelacionada;
    if (relacionada <= 0) return;
    D.QtdeRelacionada = relacionada;
    const double preco = escolhida.Preco;
    if (preco > 0) {
      D.PrecoVenda = preco;
      D.Total = double(DinheiroVezes(Currency(preco), D.Qtde));
    }
  };
  // Reasons for refusal are collected instead of returning at the first, so the user sees them
  // together. The heading with the item is written once, before the first reason.
  QString motivos;
  const QString descricaoCurta = D.Descricao.left(70);
  const auto motivo = [&](const QString& texto) {
    if (motivos.isEmpty())
      motivos =
          QStringLiteral(" Ítem = ") + D.Codigo + u' ' + descricaoCurta + u' ' + D.Empresa + QStringLiteral("\r\n");
    motivos += texto;
  };
  if (!p.vazio()) {
    const double area = p.num(QStringLiteral("area"));
    // The test on area keeps a zero out of the division, and a MetroQuadrado the caller already
    // gave is kept.
    if (area > 0 && D.MetroQuadrado == 0) D.MetroQuadrado = DivisaoArredondadaCima(D.Qtde, area);
    if (cfg.UsaUnidadeRelacionada) {
      // Here the product is known, so its recno is enough for the choice, and the question is
      // asked only when related units are in use.
      escolhida = EscolheUnidade(p[QStringLiteral("recno")], QString(), ColunaPrecoAtual, QString());
      aplicaRelacionada();
    }
  } else {
    // The typed code belongs to no product, so it may be the code of a related unit. The lookup
    // goes by code and company, and a recno in the answer leads to the product behind the unit.
    escolhida = EscolheUnidade(QString(), D.Codigo, ColunaPrecoAtual, D.Empresa);
    if (!escolhida.Recno.isEmpty()) {
      p = registro(QStringLiteral("select ") + colunasProduto() + QStringLiteral(" from estoque where recno=") +
                       q(escolhida.Recno),
                   S.Rede);
      if (!p.vazio()) {
        // From here on the product's own code replaces the typed one. The serial, balance and
        // grouping queries below look by D.Codigo and would find nothing under the unit's code.
        D.Codigo = p[QStringLiteral("codigo")];
        aplicaRelacionada();
      }
    }
    if (p.vazio()) {
      Mensagem = QStringLiteral("Ítem = ") + D.Codigo + u' ' + descricaoCurta + u' ' + D.Empresa +
                 QStringLiteral("\r\n não foi encontrado no cadastro de estoque desta empresa.\r\n");
      GravaLog(AutorLogDaSessao(S),
               D.Tipo == QLatin1String("captura") ? QStringLiteral("Captura orçamento")
               : D.Tipo == QLatin1String("kit")   ? QStringLiteral("Kit ítem local")
                                                  : QStringLiteral("Inclusão ítem local"),
               Mensagem);
      return;
    }
  }

  if (p[QStringLiteral("ativo")] == QLatin1String("N"))
    motivo(QStringLiteral(" Está desativado no cadastro de estoque.\r\n"));
  // One row in serie is enough to refuse the product, hence the limit of one. It then has to be
  // entered by its serial unless the setting allows otherwise.
  if (!cfg.caixavendasemserial && !valor(QStringLiteral("select recno from serie where") +
                                             chaveProduto(D.Codigo, D.Empresa) + QStringLiteral(" limit 0,1"),
                                         S.Rede)
                                       .isEmpty())
    motivo(QStringLiteral("Só pode ser lançado pelo código de Serial.\r\n"));
  // The first letter decides, so "Serviço" counts as a service and skips the balance test below.
  const bool servico = p[QStringLiteral("tipoproduto")].startsWith(u'S');
  const QString origem = D.Origem;
  // The stock the line takes: its quantity times the units of its related unit.
  const auto qtdeEstoque = [&] { return D.QtdeRelacionada > 0 ? D.Qtde * D.QtdeRelacionada : D.Qtde; };
  // Captured lines and kit components are tested here against the product's balance alone, without
  // dialogs. An "item" typed by the user gets the fuller check further down, which also counts the
  // till's lines and can offer a recount.
  if (!servico && D.Tipo != QLatin1String("item") && origem != QLatin1String("capturaos")) {
    // Each origin has its own setting: estoquenegativoorcamento governs "balcao", and
    // EstoqueNegativo governs the others.
    const bool testa = (!cfg.EstoqueNegativo && origem != QLatin1String("balcao")) ||
                       (!cfg.estoquenegativoorcamento && origem == QLatin1String("balcao"));
    // On the places quantities keep (3 packs of 0,1 on a balance of 0,3 pass).
    if (testa && ComparaNasCasas(p.num(QStringLiteral("saldo")), qtdeEstoque(), CasasQuantidade) < 0)
      motivo(QStringLiteral("Saldo insuficiente."));
  }
  if (p[QStringLiteral("pesavel")] == QLatin1String("S")) {
    if (!cfg.Balanca.trimmed().isEmpty()) {
      // The weight replaces whatever quantity came in. It has to be read before the grouping and
      // the full balance check, since qtdeEstoque works on D at the moment it is called. No
      // reading and a reading of zero both refuse the line.
      D.Qtde = PesoDaBalanca(S, D.Descricao).value_or(0);
      if (D.Qtde == 0) motivo(QStringLiteral("Peso não estabilizou."));
    } else {
      MostraMensagem(S.Apelido() + QStringLiteral(", Produto definido como pesavel não pode ser vendido sem utilização "
                                                "da balança. Verifique no Cadastro de Estoque !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      motivo(QStringLiteral("Configurar balança."));
    }
  }

  // A line of the product in the same related unit takes the quantity: one in
  // another unit counts other units. It takes it only for a line of its own kind
  // and seller, and a kit's component only at the kit's price: so a unit typed
  // is never charged at a kit's price, nor a kit's unit at the line's, and each
  // unit earns its own seller's commission. A line that no longer counts
  // ("E": removed in the document captured) takes nothing: a unit added to it
  // would be neither charged nor taken from stock.
  QString existente;
  // Left empty when the caller does not ask for grouping or no line matches; the item then becomes
  // a new line.
  if (D.Agrupar) {
    const bool kit = D.Tipo == QLatin1String("kit");
    TZQuery e(local);
    // The locate test keeps lines of type D, E and * from taking quantity. QtdeRelacionada must be
    // equal as well, with null and 0 treated alike, so 2 loose units never join a line of packs of
    // 12.
    e.SQL.SetText(QStringLiteral("select recno from ") + tabela +
                  QStringLiteral(" where locate(tipo,'DE*')=0 and coalesce(imprimiu,'')<>'E' and "
                                 "coalesce(QtdeRelacionada,0)=") +
                  n(D.QtdeRelacionada > 0 ? D.QtdeRelacionada : 0) + QStringLiteral(" and") +
                  chaveProduto(D.Codigo, D.Empresa) +
                  QStringLiteral(" and coalesce(tipo,'')=:kvtipo and coalesce(vendedor,'')=:kvvendedor") +
                  (kit ? QStringLiteral(" and round(coalesce(precovenda,0),4)=round(:kvpreco,4)") : QString()) +
                  QStringLiteral(" limit 0,1"));
    e.ParamByName(QStringLiteral("kvtipo"))->SetAsString(D.TipoLinha);
    e.ParamByName(QStringLiteral("kvvendedor"))->SetAsString(D.Vendedor);
    // The query names this parameter only for a kit, so it is set only then. Both sides are
    // rounded to four places, so a difference in the far decimals of a double does not split equal
    // prices.
    if (kit) e.ParamByName(QStringLiteral("kvpreco"))->SetAsFloat(D.PrecoVenda);
    e.Open();
    if (!e.IsEmpty()) existente = e.FieldByName(QStringLiteral("recno"))->AsString();
  }

  // Dialogs are shown only for an item typed by the user and not already refused, so nobody
  // answers questions about a line that can't go in.
  if (D.Tipo == QLatin1String("item") && motivos.isEmpty()) {
    const QString observacao = p[QStringLiteral("observacao")];
    if (!observacao.trimmed().isEmpty())
      MostraMensagem(observacao, QStringLiteral("Informativo"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    // Type and balance come from the row read at the start, which spares the check its first
    // query.
    const SaldoLido lido{p[QStringLiteral("tipoproduto")], p.num(QStringLiteral("saldo"))};
    if (origem != QLatin1String("capturaos") &&
        !TestaSaldoBalcaoLido(S, origem, D.Empresa, D.Codigo, qtdeEstoque(), lido)) {
      Mensagem = QStringLiteral("Não existe saldo para o item !");
      return;
    }
    if (!cfg.AlertaSaldoNegativo) {
      // Read again and not taken from p: the check above may have recounted the product, and p
      // still holds the balance from before.
      const Registro m = registro(
          QStringLiteral("select minimo,tipoproduto,saldo from estoque where") + chaveProduto(D.Codigo, D.Empresa),
          S.Rede);
      if (!m.vazio())
        AvisaEstoqueMinimoLido(S, m[QStringLiteral("tipoproduto")], m.num(QStringLiteral("saldo")),
                               m.num(QStringLiteral("minimo")));
    }
    // A price is looked up only for a new line that came without one. A line that joins an
    // existing one keeps the price already stored there.
    if (existente.isEmpty() && D.PrecoVenda == 0) {
      const double preco =
          PrecoVendaItem(D.Cliente, D.Codigo, D.Empresa, p.num(QStringLiteral("precovenda")), ColunaPrecoAtual);
      // A related unit without a price of its own sells the product's units it holds.
      const double precoVenda =
          PrecoDaUnidadeRelacionada(0, ArredondaDuasCasas(preco * cfg.Dolar()), D.QtdeRelacionada);
      D.PrecoVenda = precoVenda;
      // The total is taken from the price just set. A product at 2,50 in units of 12 sells at
      // 30,00, and a quantity of 2 makes 60,00.
      D.Total = double(DinheiroVezes(Currency(precoVenda), D.Qtde));
    }
  }

  // A blank description means the caller gave little more than the code, so texts, taxes and
  // commission are filled in from the product. A line that comes with its description keeps the
  // caller's values, and one that joins an existing line needs none of them.
  if (motivos.isEmpty() && D.Descricao.trimmed().isEmpty() && existente.isEmpty()) {
    const EscolhaUnidadeRelacionada& u = escolhida;
    // The unit's own text goes before the product's, so a pack shows its own unit name. The same
    // holds for the detailed description.
    D.Unidade = u.Unidade.isEmpty() ? p[QStringLiteral("unidade")] : u.Unidade;
    // A unit without a price of its own keeps the line's (the product's for
    // the units it holds), never a price of 0 beside the line's total.
    if (u.Escolhida() && u.Preco > 0) D.PrecoVenda = u.Preco;
    D.Descricao = p[QStringLiteral("descricao")].left(70);
    D.Detalhada = u.Detalhada.isEmpty() ? p[QStringLiteral("detalhada")] : u.Detalhada;
    if (D.CodigoFornecedor.isEmpty()) D.CodigoFornecedor = p[QStringLiteral("codigofornecedor")];
    D.SitTrib = p[QStringLiteral("tributaria")];
    if (D.ReducaoBase == 0) D.ReducaoBase = p.num(QStringLiteral("reducaobase"));
    if (p[QStringLiteral("cobraricms")] != QLatin1String("T") || D.Icms != 0) {
      D.Icms = 0;
      D.ReducaoBase = 0;
    } else if (p.num(QStringLiteral("icms")) > 0) {
      // The product's own rate goes first; the tax code's text is consulted only when the product
      // has none.
      D.Icms = p.num(QStringLiteral("icms"));
    } else {
      // The tax code's description, "[reduction](rate)" as its columns' texts.
      const QString descricao = DescricaoTributo(D.Empresa, p[QStringLiteral("tributaria")]);
      // From a text such as "[33,33](18)" the rate becomes 18 and, unless one was already set, the
      // reduction 33,33. A dash as the second character marks a code without figures, and both
      // values stay as they are.
      if (descricao.mid(1, 1) != QLatin1String("-")) {
        D.Icms = TextoParaDecimal(entre(descricao, u'(', u')'));
        if (D.ReducaoBase == 0) D.ReducaoBase = TextoParaDecimal(entre(descricao, u'[', u']'));
      }
    }
    D.ClassificacaoFiscal = p[QStringLiteral("classificacaofiscal")];
    if (!D.Vendedor.isEmpty()) {
      const double percentualVendedor =
          registro(QStringLiteral("select percentual from vendedor where Empresa=") + q(D.Empresa) +
                       QStringLiteral(" and Nome=") + q(D.Vendedor) + QStringLiteral(" and not ") +
                       TGenericoDb::CondicaoVendedorExemplo(QString()),
                   S.Rede)
              .num(QStringLiteral("percentual"));
      // Without a positive percentage for the seller, no commission is worked out, not even when
      // the product has one of its own.
      if (percentualVendedor > 0) {
        double comissao = percentualVendedor, valorComissao = D.VlComissao;
        const double doProduto = p.num(QStringLiteral("comissaoproduto"));
        const double porValor = p.num(QStringLiteral("comissaovalorproduto"));
        // The product overrides the seller's percentage. A positive percentage replaces it; zero
        // with an amount pays that amount per unit; a negative one means no commission. At 0,50 a
        // unit, 2 packs of 12 earn 24 x 0,50 = 12,00, and on a total of 240,00 that is stored as 5
        // %.
        if (doProduto > 0) comissao = doProduto;
        else if (doProduto == 0 && porValor > 0) {
          // The amount is per unit of the product, for every unit the line holds.
          valorComissao = double(DinheiroVezes(Currency(porValor), qtdeEstoque()));
          comissao = 0;
        } else if (doProduto < 0) {
          comissao = 0;
          valorComissao = 0;
        }
        // Each amount the exact product rounded half up once: 1 % of 24,49 is
        // 0,24 (the biased rounding took 0,2449 to 0,25).
        if (comissao > 0 && valorComissao == 0) valorComissao = double(DinheiroVezes(Currency(D.Total), comissao / 100));
        else if (comissao == 0 && valorComissao > 0 && D.Total != 0) comissao = valorComissao * 100 / D.Total;
        // Percentage and amount are stored together. TotalizaLinhasCaixa later works from the
        // percentage alone, so an amount per unit has to leave one behind to keep following the
        // line's total.
        D.Comissao = comissao;
        D.VlComissao = valorComissao;
      }
    }
  }

  // The collected reasons end the entry here, before either write, and go both to the caller and
  // to the log.
  if (!motivos.isEmpty()) {
    Mensagem = motivos;
    GravaLog(AutorLogDaSessao(S),
             D.Tipo == QLatin1String("captura") ? QStringLiteral("Captura orçamento")
             : D.Tipo == QLatin1String("kit")   ? QStringLiteral("Kit ítem local")
                                                : QStringLiteral("Inclusão ítem local"),
             motivos);
    return;
  }
  // Only the quantity is added to the existing line; its texts, taxes and price stay. The total
  // must be worked out afresh afterwards: 2 at 1,50 with 3 more become 5 and 7,50.
  if (!existente.isEmpty()) {
    TZQuery u(local);
    u.SQL.SetText(QStringLiteral("update ") + tabela + QStringLiteral(" set qtde=qtde+:qtde where recno=:recno"));
    u.ParamByName(QStringLiteral("qtde"))->SetAsFloat(D.Qtde);
    u.ParamByName(QStringLiteral("recno"))->SetAsString(existente);
    u.ExecSQL();
    TotalizaLinhasCaixa(S, tabela, existente);
    return;
  }
  // The next item number is one above the highest, and gaps left by removed lines are not filled.
  // The cast compares numbers: as text, '9' would rank above '10'.
  const qint64 linha =
      qint64(numeroDaConsulta(QStringLiteral("select max(cast(numero_item as unsigned)) from ") + tabela, local)) + 1;
  // EmpresaBaixa is kept only when it differs from the line's company. An empty one stands for the
  // same company.
  if (MaiusculoSemAspas(D.EmpresaBaixa) == MaiusculoSemAspas(D.Empresa)) D.EmpresaBaixa.clear();
  // The origin counts only with both the table and the line number. The same flag adds the two
  // columns and their values, so the two lists of the insert stay equal in length and order; a new
  // column must go into the same place in both.
  const bool capturado = !D.TabelaOrigem.isEmpty() && D.LinhaOrigem > 0;
  ExecutaSql(QStringLiteral("insert into ") + tabela +
                 QStringLiteral(" (qtde,total,vldesconto,vlacrescimo,codigo,codigofornecedor,descricao,detalhada,"
                                "unidade,QtdeRelacionada,icms,Desconto,Acrescimo,ClassificacaoFiscal,lote,Vendedor,"
                                "Comissao,VlComissao,ReducaoBase,EmpresaBaixa,Empresa,SitTrib,Altura,Largura,"
                                "precovenda,precounitario,MetroQuadrado,tipo,tipoproduto,imprimiu,numero,tipopreco,") +
                 (capturado ? QStringLiteral("TabelaOrigem,LinhaOrigem,") : QString()) +
                 QStringLiteral("numero_item)  VALUES (") +
                 n(D.Qtde) + u',' + n(D.Total) + u',' + n(D.VlDesconto) + u',' + n(D.VlAcrescimo) + u',' + q(D.Codigo) +
                 u',' + q(D.CodigoFornecedor) + u',' + q(D.Descricao.left(70)) + u',' + q(D.Detalhada) + u',' +
                 q(D.Unidade) + u',' + n(D.QtdeRelacionada) + u',' + n(D.Icms) + u',' + n(D.Desconto) + u',' +
                 n(D.Acrescimo) + u',' + q(D.ClassificacaoFiscal) + u',' + q(D.Lote) + u',' + q(D.Vendedor) + u',' +
                 n(D.Comissao) + u',' + n(D.VlComissao) + u',' + n(D.ReducaoBase) + u',' + q(D.EmpresaBaixa) + u',' +
                 q(D.Empresa) + u',' + q(D.SitTrib) + u',' + n(D.Altura) + u',' + n(D.Largura) + u',' +
                 n(D.PrecoVenda) + u',' + n(D.PrecoUnitario) + u',' + n(D.MetroQuadrado) + u',' + q(D.TipoLinha) +
                 u',' + q(D.TipoProduto) + u',' + q(D.Imprimiu) + u',' + q(D.Numero) + u',' + q(D.TipoPreco) + u',' +
                 (capturado ? q(D.TabelaOrigem) + u',' + QString::number(D.LinhaOrigem) + u',' : QString()) +
                 q(QString::number(linha)) + u')',
             local, true);
}

// Creates the fee products and the 'BLC' table for a company, in the two modules that use them.
// Each insert is preceded by a search for the row, so it can be run again, and rows already there
// keep whatever the user changed in them.
void CriaProdutosServico(const SessaoPrograma& Sessao, const QString& Empresa) {
  TZConnection* conexao = redeDa(Sessao.Rede);
  const QString& modulo = Sessao.Modulo;
  if (modulo != QLatin1String("DURUDUD") && modulo != QLatin1String("KELVOR HALVANI BRISVEL")) return;
  // The texts are plain bytes with accents, which is why they are converted with fromUtf8 below.
  static const char* const produtos[][2] = {{"TXSERVICO", "TAXA DE SERVIÇOS"},
                                            {"TXENTREGA", "TAXA DE ENTREGA"},
                                            {"COUVERT", "COUVERT"},
                                            {"REPIQUE", "REPIQUE"}};
  for (const auto& p : produtos) {
    const QString codigo = QString::fromUtf8(p[0]), descricao = QString::fromUtf8(p[1]);
    if (!valor(QStringLiteral("select recno from estoque where") + chaveProduto(codigo, Empresa), conexao).isEmpty())
      continue;
    // The type 'Serviço' is what lets these products be sold without a balance: item entry skips
    // its own test for it, and testaSaldoBalcao lets it pass.
    ExecutaSql(QStringLiteral("insert into estoque (Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,Ativo,"
                              "pesavel,TipoProduto)   VALUES (") +
                   q(Empresa) + u',' + q(codigo) + QStringLiteral(",''") + u',' + q(descricao) + u',' + q(descricao) +
                   QStringLiteral(",'UND','S','N','Serviço')"),
               conexao, false);
  }
  if (valor(QStringLiteral("select recno from mesas where mesa='BLC' and empresa=") + q(Empresa), conexao).isEmpty())
    ExecutaSql(QStringLiteral("insert into mesas (Empresa,mesa,situacao)   VALUES (") + q(Empresa) +
                   QStringLiteral(",'BLC','L')"),
               conexao, false);
}

// Texto is always replaced and ends up empty when nothing is pending. With 2 notes in contingency
// and 1 awaiting authorization it reads " NFce em contingência = 2 NFce pendente de autorização =
// 1 (click aqui)".
void MensagemNfcePendente(const QString& Empresa, QString& Texto) {
  const auto conta = [&](const QString& autorizacao) {
    const QString c = valor(QStringLiteral("select count(recno) as qtde from danfe where danfe.empresa=") + q(Empresa) +
                            QStringLiteral(" and danfe.autorizacao=") + q(autorizacao) +
                            QStringLiteral(" and danfe.tiponfcnfe='NFC'"));
    // An empty answer is turned into "0", the text both tests below compare with, so it never
    // shows up as a count.
    return c.isEmpty() ? QStringLiteral("0") : c;
  };
  Texto.clear();
  if (const QString c = conta(QStringLiteral("NFCEOFFLINE")); c != QLatin1String("0"))
    Texto = QStringLiteral(" NFce em contingência = ") + c;
  if (const QString c = conta(QStringLiteral("Pendente Autorização")); c != QLatin1String("0"))
    Texto += QStringLiteral(" NFce pendente de autorização = ") + c;
  if (!Texto.isEmpty()) Texto += QStringLiteral(" (click aqui)");
}

// True when the sale has no client of its own: the name is blank, or it is the workstation's
// default client, compared without regard to case or outer spaces.
bool ClienteSemIdentificacao(TZConnection* Local, const QString& TabelaConfig, const QString& Cliente) {
  if (Cliente.trimmed().isEmpty()) return true;
  // Without a connection or a settings table the default can't be known, so a client with a name
  // counts as identified.
  if (!Local || TabelaConfig.isEmpty()) return false;
  TZQuery c(Local);
  c.SQL.SetText(QStringLiteral("select caixacliente from ") + TabelaConfig + QStringLiteral(" limit 0,1"));
  try {
    c.Open();
  } catch (const std::exception&) {
    return false;  // a workstation without its settings row has no default client
  }
  if (c.IsEmpty()) return false;
  const QString padrao = c.FieldByName(QStringLiteral("caixacliente"))->AsString().trimmed();
  // An empty default matches nobody; a name is only ever held against a default that was really
  // filled in.
  return !padrao.isEmpty() && padrao.compare(Cliente.trimmed(), Qt::CaseInsensitive) == 0;
}
