/*
 * Applies the rules of the counter note: it reads the settings, opens or clears the note, turns
 * typed text into item rows, and handles discounts, price kinds, removal and leaving. The rows
 * live in the workstation's items table and the customer, seller and payment fields in one header
 * row; TCaixaDb carries the open dataset and the sale in progress, EstadoBalcao the settings,
 * company and price kind. The result of LeConfigBalcao must be in Estado.Config before
 * AbreNotaBalcao runs. Typed text goes through EntraItemBalcao, which finds the product with
 * LocalizaProdutoBalcao and hands it to the item routine. After rows are added, removed or
 * repriced the dataset is reopened and the note summed again, so that the sums held in memory
 * follow the table.
 */
#include "pos/CxBalcaoRegras.h"

#include <algorithm>
#include <cmath>

#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoCapturaRegras.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralDescontoRegras.h"
#include "pos/ProdCxRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using sqltexto::q;

// The answer of the message box is dropped, so this serves notices alone; the questions in this
// code call MostraMensagem themselves and compare the answer with "SIM".
void aviso(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
           const QString& Tipo = QStringLiteral("OK")) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
}

// SQL needs a decimal point where the formatted text may carry a comma. The mask has no thousands
// separator, so replacing the comma is enough: 1234,5 becomes "1234.5". Decimals past the fourth
// are rounded away.
QString numBalcao(double v) { return FormatFloat(QStringLiteral("0.####"), v).replace(u',', u'.'); }

// The header row of the note (cfbalcao + the session's workstation), made when missing.
QString cabecalhoBalcao(const SessaoCaixa& S) { return recibo::TabelaBalcao(S); }
// Sets is pasted into the statement as it stands, so a caller quotes its texts with q() and
// formats its numbers with numBalcao. The update has no where clause because the table is kept to
// a single row, and that row must exist or the update would change nothing without a word.
void gravaCabecalhoBalcao(const SessaoCaixa& S, const QString& Sets) {
  TZConnection* c = S.Local;
  if (!recibo::Registro(c, QStringLiteral("select recno from ") + cabecalhoBalcao(S) + QStringLiteral(" limit 0,1"))
           .Existe())
    ExecutaSql(
        QStringLiteral("insert into ") + cabecalhoBalcao(S) + QStringLiteral(" (cliente,vendedor) values ('','')"), c);
  ExecutaSql(QStringLiteral("update ") + cabecalhoBalcao(S) + QStringLiteral(" set ") + Sets, c);
}

// Without the OperadorVendedor option the seller is the configured one, possibly blank. With it
// the seller is looked up by the id of the session's login, and the user's name stands in when no
// such row exists.
QString vendedorInicialBalcao(const SessaoCaixa& S, const ConfigBalcao& c) {
  if (!c.OperadorVendedor) return c.VendedorPadrao.trimmed();
  const recibo::Registro r(S.Rede, QStringLiteral("select Nome from vendedor where recno=") + q(S.Login.IdVendedor) +
                                       QStringLiteral(" limit 0,1"));
  return r.Existe() ? r[QStringLiteral("nome")].trimmed() : S.Apelido();
}

// Campo goes into the SQL unquoted, as a column name, so it has to be a literal of the code and
// not something typed; Valor and Empresa are quoted. Callers take an empty result as "not found"
// and go on to their next search.
QString produtoPorBalcao(const SessaoCaixa& S, const QString& Campo, const QString& Valor, const QString& Empresa) {
  return recibo::Registro(S.Rede, QStringLiteral("select codigo from estoque where ") + Campo + u'=' + q(Valor) +
                                           QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" limit 0,1"))
      [QStringLiteral("codigo")];
}

// Looks at the table and not at the open dataset, and without a filter: a note whose rows are all
// returned ('D') or marked removed ('E') is still not empty, although SomaBalcao gives it no sale
// lines.
bool notaVazia(TCaixaDb& Db) {
  return !recibo::Registro(Db.ConexaoLocal(),
                           QStringLiteral("select recno from ") + Db.TabelaItens() + QStringLiteral(" limit 0,1"))
              .Existe();
}

double campoBalcao(TCaixaDb& Db, const char* c) { return Db.NumeroDoItem(QString::fromLatin1(c)); }
QString texto(TCaixaDb& Db, const char* c) { return Db.TextoDoItem(QString::fromLatin1(c)); }
// A column missing from the dataset is skipped silently. The value goes into the row being edited,
// so editaItem has to run first; in the discount methods descontoPermitido does that.
void poe(TCaixaDb& Db, const char* c, double v) {
  if (TField* f = Db.BalcaoMaq.FindField(QString::fromLatin1(c))) f->SetAsFloat(v);
}
void poe(TCaixaDb& Db, const char* c, Currency v) { poe(Db, c, double(v)); }
// Edit is called only when the row is not being edited or inserted already, so values set a moment
// before by another field of the panel stay in place.
void editaItem(TCaixaDb& Db) {
  if (Db.BalcaoMaq.State() != dsEdit && Db.BalcaoMaq.State() != dsInsert) Db.BalcaoMaq.Edit();
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings and price kind
// ---------------------------------------------------------------------------

QStringList ItensTipoPrecoBalcao(bool PrecoTodos, const QStringList& NomesPreco) {
  QStringList l;
  if (!PrecoTodos) l << QStringLiteral("Todos");
  return l + NomesPreco;
}

int PosicaoDoTipoPreco(const QString& TipoPreco, bool PrecoTodos) {
  return std::max(0, TipoPreco.toInt() - (PrecoTodos ? 1 : 0));
}

int PosicaoDoPrecoCliente(int PrecoCliente, bool PrecoTodos) {
  if (PrecoCliente <= 0) return -1;
  return PrecoTodos ? PrecoCliente - 1 : PrecoCliente;
}

QString ColunaDeOrdem(const QString& Texto) { return OrdemDosItens(Texto, QString()); }

// Each column gets a whole percentage of the grid's width less 20. The shares add up to 97 without
// the till and 76 with it, so the columns don't fill the grid. A column past the end of its list
// gets -1 in place of a width, which also keeps the index inside the arrays. For Largura 1020
// without the till the first three widths are 50, 100 and 400.
QList<int> LargurasColunasBalcao(int Largura, bool ComCaixa, int Colunas) {
  static const int sem[] = {5, 10, 40, 6, 10, 6, 7, 13};
  static const int com[] = {5, 10, 33, 5, 6, 6, 11};
  QList<int> l;
  const int util = Largura - 20;
  for (int i = 0; i < Colunas; ++i) {
    int p = 0;
    if (ComCaixa) p = i < 7 ? com[i] : -1;
    else p = i < 8 ? sem[i] : -1;
    // The product comes before the division because these are integers: 150 * 5 / 100 is 7, while
    // 5 / 100 first would give 0 for every column.
    l << (p < 0 ? -1 : util * p / 100);
  }
  return l;
}

int ColunaMarcadaDaOrdem(const QString& Ordem) {
  if (Ordem == u"codigo") return 1;
  if (Ordem == u"descricao") return 2;
  return -1;
}

// Gathers the settings from three places: the row of the workstation's settings table, on or off
// options, and the user's rights. Options read through rede come from the network database and
// those read through local from the session's loaded configuration, so moving a key from one to
// the other changes where its value is looked for.
ConfigBalcao LeConfigBalcao(const SessaoCaixa& S, const QString& Empresa) {
  ConfigBalcao c;
  const ConfiguracaoCaixa& cfg = S.Config;
  const recibo::Registro r(S.Local,
                           QStringLiteral("select LeitorPorta,LeitorBaudrate,LeitorDataBits,LeitorStopBits,LeitorSerial,"
                                          "numerocaixa,FormaPagamentoSenha,balcaocliente,BalcaoVendedor,ObsOrcamento,"
                                          "OrdemImpressao,OrdemProdutos,FormaPagamentoPessoaFisica,"
                                          "codigopesagemautomatico,FormaPagamentoDias,PerLiberacaoLimiteCredito from ") +
                               S.TabelaConfig + QStringLiteral(" limit 0,1"));
  c.PortaLeitor = r[QStringLiteral("leitorporta")].trimmed();
  c.VelocidadeLeitor = VelocidadeDoLeitor(r[QStringLiteral("leitorbaudrate")]);
  if (c.VelocidadeLeitor == 4800) c.VelocidadeLeitor = 9600;  // there is no 4800 setting
  LinhaDoLeitor(r[QStringLiteral("leitordatabits")], r[QStringLiteral("leitorstopbits")], c.BitsDados, c.BitsParada);
  c.ModeloLeitor = r[QStringLiteral("leitorserial")].trimmed();
  c.NumeroCaixa = r[QStringLiteral("numerocaixa")];
  c.ClientePadrao = r[QStringLiteral("balcaocliente")].trimmed();
  c.VendedorPadrao = r[QStringLiteral("balcaovendedor")].trimmed();
  c.ObsOrcamento = r[QStringLiteral("obsorcamento")];
  c.OrdemImpressao = ColunaDeOrdem(r[QStringLiteral("ordemimpressao")]);
  // The printing order falls back to recno, the order of entry, when its text names no column.
  // OrdemProdutos has no such fallback here and goes to AbreItens even when empty.
  if (c.OrdemImpressao.isEmpty()) c.OrdemImpressao = QStringLiteral("recno");
  c.OrdemProdutos = ColunaDeOrdem(r[QStringLiteral("ordemprodutos")]);
  c.CodigoPesagemAutomatico = r[QStringLiteral("codigopesagemautomatico")].trimmed();
  c.FormaPagamentoDias = r[QStringLiteral("formapagamentodias")];
  c.FormaPagamentoPessoaFisica = r[QStringLiteral("formapagamentopessoafisica")];
  c.FormaPagamentoSenha = r[QStringLiteral("formapagamentosenha")];
  c.PerLiberacaoLimiteCredito = r.Num(QStringLiteral("perliberacaolimitecredito"));

  // The network options are read on the session's connection as it opens.
  const auto rede = [&S](const char* Chave) { return ConfigRedeAtiva(QString::fromLatin1(Chave), QString(), S.Rede); };
  const auto local = [&cfg](const char* Chave) { return cfg.ConfigLocalAtiva(QString::fromLatin1(Chave)); };
  c.PrecoTodos = local("balcaoprecotodos");
  c.JuntarItens = rede("balcaojuntaritens");
  c.OperadorVendedor = local("CaixaOperadorVendedor");
  c.ExibirLimite = local("ExibirLimite");
  c.AlternaPreco = local("BalcaoAlternaPreco");
  c.UsarMetroCubico = local("UsarMetroCubico");
  c.CalculoCaixa = local("balcaocalculocaixa");
  c.ExibirEmpresa = rede("caixavendaexibirempresa");
  c.VerDesconto = local("BalcaoVerDesconto");
  c.Troca = local("trocabalcao");
  c.CalculadoraVisivel = local("CalculadoraVisivel");
  c.VendedorClienteFixo = rede("caixabalcaovendedorclientefixo");
  c.UsarVendedorCliente = rede("caixausarvendedorcliente");
  c.VendedorFixo = rede("balcaovendedorfixo");
  c.PromocaoDesconto = local("PromocaoDesconto");
  c.EnviarCaixa = local("enviarcaixa");
  c.MouseVisivel = local("MouseVisivel");
  c.VerOrcamentoCapturar = local("BalcaoVerOrcamentoCapturar");
  c.RecebeVendaFutura = local("recebevendafutura");
  c.Vidro = local("CorteVisivel");

  // Rights are copied once, when the settings are read. The methods below test these copies, so a
  // right changed later has no effect on them until LeConfigBalcao runs again.
  c.PodeAlterarQtde = cfg.TemDireito(QStringLiteral("BalcaoAlterarQtde"));
  c.PodeExcluirItem = cfg.TemDireito(QStringLiteral("BalcaoExcluirItem"));
  c.PodeAlterarPreco = cfg.TemDireito(QStringLiteral("BalcaoAlterarPreco"));
  c.AutorizaPessoaFisica = cfg.TemDireito(QStringLiteral("AutorizaPagamentoPessoaFisica"));
  c.PodeVerMovimento = cfg.TemDireito(QStringLiteral("movimentover"));

  const QString modulo = S.Modulo;
  c.Oculos = modulo == u"OTICA";
  // The company is queried only under these modules, and Temeri becomes true when its
  // farmaciapagamento is not blank. Empresa is matched against Descricao, so it must be that same
  // text.
  if (modulo == u"TEMERI" || modulo == u"KELVOR HALVANI TEMERI")
    c.Temeri = !recibo::Registro(S.Rede, QStringLiteral("select farmaciapagamento from empresa where Descricao=") +
                                                  q(Empresa) + QStringLiteral(" limit 0,1"))
                    [QStringLiteral("farmaciapagamento")]
                        .trimmed()
                        .isEmpty();

  c.ItensTipoPreco =
      ItensTipoPrecoBalcao(c.PrecoTodos, {cfg.NomePrecoVenda.trimmed(), cfg.NomePrecoPromocao.trimmed(),
                                          cfg.NomePrecoRevenda.trimmed(), cfg.NomePrecoPromocaoRevenda.trimmed()});
  c.PosicaoTipoPreco = PosicaoTipoPrecoAplicar(cfg.TipoPrecoAplicar, c.TipoPrecoHabilitado);
  // With "Todos" left out a setting holding "5" names a position past the list:
  // the last price name then.
  c.PosicaoTipoPreco = std::min(c.PosicaoTipoPreco, int(c.ItensTipoPreco.size()) - 1);
  return c;
}

// ---------------------------------------------------------------------------
// Opening, new note, company
// ---------------------------------------------------------------------------

void AbreNotaBalcao(TCaixaDb& Db, EstadoBalcao& Estado, bool Recupera) {
  // The table has to exist before either path touches it. The price position and kind are also set
  // ahead of the branch because LimparDadosBalcao leaves them alone, and PosicaoLembrada is what
  // DefinirPrecoBalcao later returns to for a customer without a price.
  GaranteTabelaItens(Db.Sessao());
  Estado.PosicaoLembrada = Estado.Config.PosicaoTipoPreco;
  Estado.TipoPreco = TipoPrecoDaPosicao(Estado.PosicaoLembrada, Estado.Config.PrecoTodos);
  Db.Venda.QtdeMultiplicar = 1;
  if (!Recupera) {
    LimparDadosBalcao(Db, Estado);
    return;
  }
  // The note a crash cut short: its items, and the customer and seller of its header.
  const recibo::Registro h(Db.ConexaoLocal(), QStringLiteral("select cliente,vendedor from ") + cabecalhoBalcao(Db.Sessao()) +
                                                    QStringLiteral(" limit 0,1"));
  Db.Venda.Cliente = h[QStringLiteral("cliente")].trimmed();
  Db.Venda.Vendedor = h[QStringLiteral("vendedor")].trimmed();
  Db.AbreItens(Estado.Config.OrdemProdutos);
  // The sums are kept in Venda and Estado and not in the header, so a recovered note has them
  // worked out again from its rows.
  SomaBalcao(Db, Estado);
}

// Giving the quotation back comes first, because the next lines forget the capture and delete the
// rows it filled. The customer and seller are then put into Venda before the header is written,
// since the same values are pasted into that statement.
void LimparDadosBalcao(TCaixaDb& Db, EstadoBalcao& Estado) {
  TVendaEmCurso& Venda = Db.Venda;
  // Cleared without being saved or sent: the captured quotation goes back.
  DevolveOrcamentoCapturado(Db, true);
  Venda.CreditoTroca = 0;
  Venda.SaldoCliente.reset();
  Venda.LimpaCaptura();
  Venda.QtdeMultiplicar = 1;
  Estado.NumeroNota.clear();
  Estado.PromocaoAplicada = false;
  Venda.Cliente = Estado.Config.ClientePadrao;
  Venda.Vendedor = vendedorInicialBalcao(Db.Sessao(), Estado.Config);
  gravaCabecalhoBalcao(Db.Sessao(),
      // Nothing of a note captured before stays: its payment text (obs) would
      // reach the till as this note's.
      QStringLiteral("tipovenda='',P1=null,P2=null,P3=null,P4=null,P5=null,P6=null,P7=null,P8=null,P9=null,"
                     "P10=null,obs='',observacoes='',"
                     "forma2='',forma3='',forma4='',data2=null,data3=null,data4=null,numero='',banco='',"
                     "agencia='',numerocheque=null,numerocartao='',desconto=0,total=0,pagamento1=0,"
                     "pagamento2=0,pagamento3=0,pagamento4=0,q2=1,q3=1,q4=1,vendedor=") +
      q(Venda.Vendedor) + QStringLiteral(",cliente=") + q(Venda.Cliente));
  // Clearing can be called without AbreNotaBalcao just before it, so the table is assured here as
  // well. The rows are deleted by a statement of their own, behind the dataset, which therefore
  // has to be reopened before anything reads it.
  GaranteTabelaItens(Db.Sessao());
  ExecutaSql(QStringLiteral("delete from ") + Db.TabelaItens(), Db.ConexaoLocal());
  Db.AbreItens(Estado.Config.OrdemProdutos);
  SomaBalcao(Db, Estado);
}

bool TrocaEmpresaBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Empresa) {
  // Products and prices are looked up in the stock of the note's company, so the company may
  // change only while no row has been taken from the former one.
  if (!notaVazia(Db)) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", não é possível alterar a empresa padrão com itens pendentes."));
    return false;
  }
  Estado.Empresa = Empresa;
  return true;
}

int EscolheTipoPrecoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, int Posicao) {
  if (!notaVazia(Db)) {
    aviso(Db.Sessao().Apelido() +
          QStringLiteral(", não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!"));
    return PosicaoDoTipoPreco(Estado.TipoPreco, Estado.Config.PrecoTodos);
  }
  Estado.TipoPreco = TipoPrecoDaPosicao(Posicao, Estado.Config.PrecoTodos);
  return Posicao;
}

int AplicaTipoPrecoCapturado(EstadoBalcao& Estado, const QString& Texto) {
  // A blank text is kept away from indexOf because a price without a name sits in the list as an
  // empty text and would match it. The comparison is exact apart from outer spaces; when the name
  // isn't found, -1 is returned and the price kind stays as it was.
  const int posicao = Texto.trimmed().isEmpty() ? -1 : int(Estado.Config.ItensTipoPreco.indexOf(Texto.trimmed()));
  if (posicao >= 0) Estado.TipoPreco = TipoPrecoDaPosicao(posicao, Estado.Config.PrecoTodos);
  return posicao;
}

PrecoCliente DefinirPrecoBalcao(const SessaoCaixa& S, EstadoBalcao& Estado, const QString& Cliente) {
  PrecoCliente p;
  // The start is the remembered position and not the current kind, so that a customer without a
  // price of its own doesn't inherit the one set by the customer chosen before.
  p.Posicao = Estado.PosicaoLembrada;
  p.Habilitado = Estado.Config.TipoPrecoHabilitado;
  // The customer of the counter note's company (the till's while the note has
  // none yet), else the first entered of the name: another shop's customer of
  // the same trade name sets no price here.
  const QString empresa = Estado.Empresa.isEmpty() ? S.Empresa : Estado.Empresa;
  const recibo::Registro c =
      recibo::ClienteDoDocumento(S, Cliente.trimmed(), empresa, QStringLiteral("recno,preco,cgc"));
  if (c.Existe()) {
    const int posicao =
        PosicaoDoPrecoCliente(int(InteiroDoTexto(c[QStringLiteral("preco")]).value_or(0)), Estado.Config.PrecoTodos);
    if (posicao >= 0 && posicao < Estado.Config.ItensTipoPreco.size()) {
      p.Posicao = posicao;
      p.Habilitado = false;
    }
    if (!Estado.Config.FormaPagamentoPessoaFisica.trimmed().isEmpty()) {
      Estado.Config.AutorizaPessoaFisica = false;
      Estado.PessoaFisica = InteiroDoTexto(SoNumeros(c[QStringLiteral("cgc")].left(3))).value_or(0) == 0;
    }
  }
  // Runs for an unknown customer too, so that Estado.TipoPreco and the position returned for the
  // selector agree on every path.
  Estado.TipoPreco = TipoPrecoDaPosicao(p.Posicao, Estado.Config.PrecoTodos);
  return p;
}

// ---------------------------------------------------------------------------
// Item entry
// ---------------------------------------------------------------------------

Multiplicador LeMultiplicadorBalcao(const QString& Apelido, const QString& Entrada) {
  Multiplicador m;
  // Read the Brazilian way, as the till reads it: "2.5" is no quantity ("." is
  // the thousands), and the field is named when it is refused.
  LimitesNumero limites;
  limites.Casas = 3;
  limites.Maximo = QtdeMaximaCaixa;
  limites.Negativo = true;  // told by the counter's own message
  const NumeroDigitado n = LeNumeroDigitado(Entrada.mid(1), limites);
  // A blank after "*" is not treated as a bad number: it goes on as 0 and gets the message asking
  // for the quantity. So "*2,5" gives 2.5, "*abc" the refusal that names the field, "*" the
  // request, and "*-3" the message on negative values.
  if (!n.Valido && !Entrada.mid(1).trimmed().isEmpty()) {
    m.Recusa = TextoNumeroRecusado(Apelido, QStringLiteral("Quantidade"), n);
    return m;
  }
  m.Valor = n.Valido ? n.Valor : 0;
  // Valor keeps its zero or negative number beside the refusal, so a caller has to test Recusa
  // before it uses the value.
  if (m.Valor == 0) m.Recusa = Apelido + QStringLiteral(", Informe a Quantidade a multiplicar !!!");
  else if (m.Valor < 0) m.Recusa = Apelido + QStringLiteral(", a Quantidade a multiplicar não pode ser negativa !!!");
  return m;
}

// Changes the pressed key in place before it reaches the field; QChar(0) drops it. The text passed
// is the one from before this key, which is how the point knows that it follows a "*".
void TeclaEntradaBalcao(const QString& Texto, QChar& Key) {
  // The multiplier after "*" is a quantity: its point, of whichever keyboard,
  // is the decimal comma ("*2.5" is two and a half, never refused as no number).
  if (Key == u'.' && Texto.startsWith(u'*')) {
    Key = u',';
    return;
  }
  if (Key == u' ') {
    Key = QChar(0);
    return;
  }
  // Backspace, Enter and an already dropped key must pass untouched, and so must the "*" that
  // starts a multiplier. Other keys are turned into capitals, and one for which MaiusculoSemAspas
  // returns nothing is dropped.
  if (Key == QChar(8) || Key == QChar(0) || Key == u'*' || Key == QChar(13)) return;
  const QString m = MaiusculoSemAspas(QString(Key));
  Key = m.isEmpty() ? QChar(0) : m.at(0);
}

QString TextoMultiplicador(double Valor) { return FormatFloat(QStringLiteral("0.####"), Valor); }

// Tries one kind of code after another and stops at the first hit: scale barcode, product code,
// code with leading zeros, reference, supplier's code, kit and serial number. The order decides
// what an ambiguous text means. Recusado says that the user has been told already, Kit that the
// kit has been handled; an empty Codigo with neither means nothing was found, and the item routine
// is left to tell that.
ProdutoBalcao LocalizaProdutoBalcao(const SessaoCaixa& S, const EstadoBalcao& Estado, TVendaEmCurso& Venda,
                                    const QString& Entrada, const QString& Empresa) {
  ProdutoBalcao p;
  p.Entrada = Entrada;
  const QString& codigoFilizola = S.Config.CodigoFilizola;
  const QString& codigoToledo = S.Config.CodigoToledo;
  // Scale barcodes, unless the workstation weighs by its own code.
  const bool filizola = !codigoFilizola.isEmpty() && Entrada.startsWith(codigoFilizola);
  // The isEmpty tests are needed because startsWith is true for an empty text: without them a
  // workstation with no scale code would take every entry for a scale barcode.
  const bool toledo = !codigoToledo.isEmpty() && Entrada.startsWith(codigoToledo);
  if (Estado.Config.CodigoPesagemAutomatico.isEmpty() && (filizola || toledo)) {
    if (!codigoFilizola.isEmpty()) {
      // The product is identified by the first five characters, the prefix included, as its own
      // code or else its supplier's code. Entrada itself stays whole.
      const QString cinco = Entrada.left(5);
      p.Codigo = produtoPorBalcao(S, QStringLiteral("Codigo"), cinco, Empresa);
      if (p.Codigo.isEmpty()) p.Codigo = produtoPorBalcao(S, QStringLiteral("CodigoFornecedor"), cinco, Empresa);
      if (p.Codigo.isEmpty()) {
        aviso(S.Apelido() + QStringLiteral(", Código do produto Filizola não Existe."));
        p.Recusado = true;
        return p;
      }
    }
    if (p.Codigo.isEmpty() && !codigoToledo.isEmpty()) {
      // The same search as above with seven characters. It runs only while no product has been
      // found, and a miss here ends the search: a scale barcode is not tried as a reference, a kit
      // or a serial number.
      const QString sete = Entrada.left(7);
      p.Codigo = produtoPorBalcao(S, QStringLiteral("Codigo"), sete, Empresa);
      if (p.Codigo.isEmpty()) p.Codigo = produtoPorBalcao(S, QStringLiteral("CodigoFornecedor"), sete, Empresa);
      if (p.Codigo.isEmpty()) {
        aviso(S.Apelido() + QStringLiteral(", Código do produto Toledo não Existe."));
        p.Recusado = true;
      }
    }
    return p;
  }
  p.Codigo = produtoPorBalcao(S, QStringLiteral("Codigo"), Entrada, Empresa);
  if (!p.Codigo.isEmpty()) return p;
  // Allows the zeros in front of a code to be left out: "123" is tried as "0123", then "00123", up
  // to "00000123". The shortest padding wins when several exist, and Entrada takes the stored
  // code. Each attempt is a query of its own.
  for (int zeros = 1; zeros <= 5; ++zeros) {
    p.Codigo = produtoPorBalcao(S, QStringLiteral("Codigo"), QString(zeros, u'0') + Entrada, Empresa);
    if (!p.Codigo.isEmpty()) {
      p.Entrada = p.Codigo;
      return p;
    }
  }
  // The reference leads to the recno of a stock row, which the second search turns into a code.
  // That search also checks the company, so when it comes back empty the search goes on with the
  // supplier's code.
  const QString idEstoque = ProdutoDaReferencia(S.Rede, Entrada, Empresa);
  if (!idEstoque.isEmpty()) {
    p.Codigo = produtoPorBalcao(S, QStringLiteral("recno"), idEstoque, Empresa);
    if (!p.Codigo.isEmpty()) return p;
  }
  p.Codigo = produtoPorBalcao(S, QStringLiteral("CodigoFornecedor"), Entrada, Empresa);
  if (!p.Codigo.isEmpty()) return p;
  // More than a lookup: after a true answer EntraItemBalcao inserts nothing and only refreshes the
  // note, so the kit's items have to be in by then. It therefore comes after the searches for a
  // single product, which would otherwise lose to a kit of the same code.
  if (PrecoKit(S, Estado.TipoPreco, QStringLiteral("balcao"), Entrada, Empresa, Venda.QtdeMultiplicar, Venda.Vendedor,
               Estado.Config.JuntarItens)) {
    p.Kit = true;
    return p;
  }
  const recibo::Registro serie(S.Rede, QStringLiteral("select codigo from serie where Empresa=") + q(Empresa) +
                                                QStringLiteral(" and CodigoBarra=") + q(Entrada) +
                                                QStringLiteral(" limit 0,1"));
  // The serial number gives only a code, which still has to exist in the stock of the same
  // company. Entrada then changes from the serial number to that code.
  if (serie.Existe()) {
    p.Codigo = produtoPorBalcao(S, QStringLiteral("Codigo"), serie[QStringLiteral("codigo")], Empresa);
    if (!p.Codigo.isEmpty()) p.Entrada = p.Codigo;
  }
  return p;
}

namespace {

// Inserts the product Codigo of Empresa with the multiplier through the item
// routine; the routine's refusal told (false).
bool incluiItem(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Codigo, const QString& Empresa,
                const QString& EmpresaBaixa, const QString& Imprimiu, const QString& Separador) {
  TVendaEmCurso& Venda = Db.Venda;
  DadosItemLocal d;
  d.Origem = QStringLiteral("balcao");
  d.Tipo = QStringLiteral("item");
  d.Agrupar = Estado.Config.JuntarItens;
  d.Cliente = Venda.Cliente.trimmed();
  d.Empresa = Empresa;
  d.EmpresaBaixa = EmpresaBaixa;
  d.Imprimiu = Imprimiu;
  d.TipoProduto = QStringLiteral("P");
  d.TipoLinha = QStringLiteral("B");
  d.Vendedor = Venda.Vendedor;
  d.Codigo = Codigo;
  d.Qtde = Venda.QtdeMultiplicar;
  // IncluiItemLocal answers through this text, and empty means that the row went in. Separador
  // stands between the user's name and the refusal: a space for a typed entry, nothing for a
  // chosen one.
  QString mensagem;
  IncluiItemLocal(Db.Sessao(), Estado.TipoPreco, d, mensagem);
  if (!mensagem.isEmpty()) {
    aviso(Db.Sessao().Apelido() + Separador + mensagem);
    return false;
  }
  return true;
}

// The multiplier holds for one item, so it returns to 1 here before the next entry can pick it up.
// The item routine works on the session and not on the open dataset, hence the reopening before
// the totals are shown.
void depoisDoItem(TCaixaDb& Db, EstadoBalcao& Estado) {
  Db.Venda.QtdeMultiplicar = 1;
  Db.AbreItens(Estado.Config.OrdemProdutos);
  // The totals: through the screen when there is one (it sums and shows them).
  if (Db.Visao()) Db.Visao()->MostraTotal(Db.Venda.TotalCaixa());
  else SomaBalcao(Db, Estado);
  if (Db.Visao()) Db.Visao()->MostraQuantidade(QStringLiteral("1"));
}

}  // namespace

// Returns true only when an item or a kit went in. A multiplier gives false even when accepted,
// because it only prepares the next entry: "*3" followed by a code enters three of that product.
// Entrada is emptied on success and kept on a refusal, and the multiplier is kept as well, so that
// the text can be corrected and entered again.
bool EntraItemBalcao(TCaixaDb& Db, EstadoBalcao& Estado, QString& Entrada, const QString& EmpresaEscolhida) {
  TVendaEmCurso& Venda = Db.Venda;
  const QString texto = Entrada.trimmed();
  if (texto.isEmpty()) return false;
  if (texto.contains(u'*')) {
    const Multiplicador m = LeMultiplicadorBalcao(Db.Sessao().Apelido(), texto);
    if (!m.Recusa.isEmpty()) {
      aviso(m.Recusa);
      return false;
    }
    // A quantity out of the ordinary is confirmed (the question opens on "Não").
    if (const AvisoCaixa p = PerguntaQtdeCaixa(Db.Sessao(), m.Valor);
        !p.Vazio() && MostraMensagem(p.Texto, p.Titulo, p.Tipo, 0, clRed, 0, 0) != u"SIM")
      return false;
    Venda.QtdeMultiplicar = m.Valor;
    Entrada.clear();
    if (Db.Visao()) Db.Visao()->MostraQuantidade(TextoMultiplicador(m.Valor));
    return false;
  }
  // A row still being edited is stored before the item routine writes to the same table and the
  // dataset is reopened, so that the pending values aren't lost.
  if (Db.BalcaoMaq.State() == dsEdit || Db.BalcaoMaq.State() == dsInsert) Db.BalcaoMaq.Post();
  const QString empresa = EmpresaEscolhida.isEmpty() ? Estado.Empresa : EmpresaEscolhida;
  if (!TestaQtdeInteira(Db.Sessao(), empresa, texto, Venda.QtdeMultiplicar)) return false;
  QString codigo = texto;
  // Grid rows left by an entry that never became an item are discarded before the new ones are
  // recorded. When the grid names a product, its code replaces the typed one in the search below;
  // otherwise the typed text goes on.
  if (Db.GradeEmUso) {
    DescartaGradePendente(Db.Sessao());
    if (const std::optional<QString> produto =
            GravaGradeMovimento(Db.Sessao(), codigo, empresa, Venda.QtdeMultiplicar, QStringLiteral("caixa")))
      codigo = *produto;
  }
  const ProdutoBalcao p = LocalizaProdutoBalcao(Db.Sessao(), Estado, Venda, codigo, empresa);
  if (p.Recusado) return false;
  if (p.Kit) {
    Entrada.clear();
    depoisDoItem(Db, Estado);
    return true;
  }
  // When the item routine refuses, the field is left with the code that was found, such as "00123"
  // for a typed "123". With no code found the text itself is sent, so that the routine's own
  // message reaches the user.
  Entrada = p.Entrada;
  if (!incluiItem(Db, Estado, p.Codigo.isEmpty() ? codigo : p.Codigo, empresa, QString(), QStringLiteral("N"),
                  QStringLiteral(" ")))
    return false;
  Entrada.clear();
  depoisDoItem(Db, Estado);
  return true;
}

// The product was picked from a list, so there is no text to parse or search for. EmpresaBaixa
// goes with the item and later decides whose prices DescontoEspecialBalcao applies to it.
bool EntraEscolhidoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Codigo, const QString& EmpresaBaixa) {
  if (Codigo.isEmpty()) return false;
  const bool entrou = incluiItem(Db, Estado, Codigo, Estado.Empresa, EmpresaBaixa, QString(), QString());
  if (entrou) depoisDoItem(Db, Estado);
  else {
    // There is no typed text left to correct, so a refusal also takes the multiplier back to 1,
    // unlike in EntraItemBalcao.
    Db.Venda.QtdeMultiplicar = 1;
    if (Db.Visao()) Db.Visao()->MostraQuantidade(QStringLiteral("1"));
  }
  return entrou;
}

// ---------------------------------------------------------------------------
// Totals
// ---------------------------------------------------------------------------

TotaisBalcao TotaisDaSoma(double Qtde, bool TemLinhas, double Total, double Desconto, double Troca) {
  TotaisBalcao t;
  // Empty text tells a note without sale lines from one whose quantities add up to 0.
  t.Itens = TemLinhas ? FormatFloat(QStringLiteral("0.###"), Qtde) : QString();
  t.Produtos = ArredondaDinheiro(Total);
  t.Desconto = ArredondaDinheiro(Desconto);
  t.Troca = ArredondaDinheiro(Troca);
  // The line totals come with the discount already taken off, so it is added back to get the value
  // that the percentage refers to: 95,00 of goods with 5,00 of discount make a base of 100,00 and
  // 5 %. With a base of 0 there is no percentage, which also avoids the division.
  const Currency base = t.Produtos + t.Desconto;
  if (base > 0) {
    t.TemPercentual = true;
    t.Percentual = ArredondaDuasCasas(double(t.Desconto) * 100 / double(base));
  }
  return t;
}

// Each row is marked as a sale or not in the inner select, where coalesce is needed because a
// comparison with NULL is neither true nor false and would leave the row out. Rows of 10,00 sold,
// 5,00 marked 'E' and 3,00 returned give Produtos 10,00, Troca 3,00 and one line. Besides
// returning the totals it refreshes Venda and Estado, so it has to follow every change of the
// rows.
TotaisBalcao SomaBalcao(TCaixaDb& Db, EstadoBalcao& Estado) {
  // The note's items (not returned, not removed) and the goods returned, in one reading.
  const recibo::Registro s(
      Db.ConexaoLocal(),
      QStringLiteral("select sum(case when venda then 1 else 0 end) as linhas,sum(case when venda then qtde end) as qtde,"
                     "sum(case when venda then total end) as total,sum(case when venda then vldesconto end) as "
                     "vldesconto,sum(case when tipo='D' then total end) as troca from (select qtde,total,vldesconto,"
                     "tipo,coalesce(tipo,'')<>'D' and coalesce(imprimiu,'')<>'E' as venda from ") +
          Db.TabelaItens() + QStringLiteral(") itens"));
  const TotaisBalcao r =
      TotaisDaSoma(s.Num(QStringLiteral("qtde")), s.Num(QStringLiteral("linhas")) > 0, s.Num(QStringLiteral("total")),
                   s.Num(QStringLiteral("vldesconto")), s.Num(QStringLiteral("troca")));
  Db.Venda.SomaVendaCaixa = r.Produtos;
  Db.Venda.SomaTrocaCaixa = r.Troca;
  Db.Venda.CreditoTroca = r.Troca;
  Estado.DescontoItens = r.Desconto;
  return r;
}

// ---------------------------------------------------------------------------
// Item discount and surcharge panel
// ---------------------------------------------------------------------------

// At the hundredth of a percent, as the till's discount window measures it: a
// value of just the maximum (4,90 of 70,00 at 7 %) is no discount above it.
bool AcimaDoLimite(double Percentual, double Limite) { return DescontoCaixaPedeLiberacao(Percentual, Limite); }

namespace {

// The item rules on a discount typed in the panel: no negative value, and none on
// resale or promotion prices while PromocaoDesconto blocks them (the field back
// to 0). The item is left in edit.
bool descontoPermitido(TCaixaDb& Db, const EstadoBalcao& Estado, double Valor, const char* Campo) {
  // A negative value is refused before the row goes into edit. Zero passes on blocked prices too,
  // so that a discount given earlier can still be taken off.
  if (Valor < 0) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", não são permitidos valores negativos !!!"), QStringLiteral("Alerta"),
          QStringLiteral("ERRO"));
    return false;
  }
  editaItem(Db);
  if (Valor > 0 && Estado.Config.PromocaoDesconto &&
      (texto(Db, "tipopreco") == u"R" || texto(Db, "tipopreco") == u"P")) {
    aviso(Db.Sessao().Apelido() +
              QStringLiteral(", não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou de Promoção !!!"),
          QStringLiteral("Alerta"), QStringLiteral("ERRO"));
    poe(Db, Campo, 0);
    return false;
  }
  return true;
}

}  // namespace

// Writes both the percentage and its value in money into the row, which stays in edit: nothing is
// stored until FechaPainelDesconto posts it, and cancelling there undoes it. Libera receives the
// log text and the percentage, and its false answer refuses the discount.
bool DescontoPercentualItem(TCaixaDb& Db, EstadoBalcao& Estado, double Percentual, const LiberacaoDesconto& Libera) {
  if (Db.BalcaoMaq.IsEmpty()) return false;
  if (!descontoPermitido(Db, Estado, Percentual, "desconto")) return false;
  poe(Db, "desconto", Percentual);
  const Currency preco = campoBalcao(Db, "precovenda");
  if (AcimaDoLimite(Percentual, Db.Sessao().Config.DescontoMaximo)) {
    const QString log = QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Db.Venda.Cliente +
                        QStringLiteral(" Produto:") + texto(Db, "codigo") + QStringLiteral(" Desconto de ") +
                        FormatFloat(QStringLiteral("0.##"), Percentual) + QStringLiteral("% sobre Preço Venda:") +
                        TextoDinheiro(preco);
    if (!Libera(log, Percentual)) {
      poe(Db, "desconto", 0);
      return false;
    }
  }
  if (Percentual <= 0) {
    // No discount: its value goes too, whatever was given in money before.
    if (!texto(Db, "codigo").isEmpty()) poe(Db, "vldesconto", 0);
    return true;
  }
  // The discount of the whole line, before any discount: quantity × price.
  const Currency bruto = DinheiroVezes(preco, campoBalcao(Db, "qtde"));
  // Three pieces at 10,00 make 30,00, and 5 % of that is 1,50. Both steps work on Currency, so the
  // value compared below is the one written to the row.
  const Currency valor = DinheiroVezes(bruto, Percentual / 100);
  // Equality is refused too, so a discount of 100 % isn't accepted, nor a discount on a line whose
  // price or quantity is 0.
  if (bruto <= valor) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", o valor do desconto tem que ser menor que o valor do produto."),
          QStringLiteral("Dados Incorretos"));
    return false;
  }
  if (!texto(Db, "codigo").isEmpty()) poe(Db, "vldesconto", valor);
  return true;
}

// The counterpart of DescontoPercentualItem that starts from the money. The limit is a percentage,
// so the value is first turned into its share of the gross line; a line worth 0 counts as 0 % and
// so avoids a division by zero.
bool DescontoValorItem(TCaixaDb& Db, EstadoBalcao& Estado, Currency Valor, const LiberacaoDesconto& Libera) {
  if (Db.BalcaoMaq.IsEmpty()) return false;
  if (!descontoPermitido(Db, Estado, double(Valor), "vldesconto")) return false;
  const Currency bruto = DinheiroVezes(campoBalcao(Db, "precovenda"), campoBalcao(Db, "qtde"));
  const double percentual = bruto > 0 ? double(Valor) * 100 / double(bruto) : 0;
  if (AcimaDoLimite(percentual, Db.Sessao().Config.DescontoMaximo)) {
    const QString log = QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Db.Venda.Cliente +
                        QStringLiteral(" Produto:") + texto(Db, "codigo") + QStringLiteral(" Desconto de ") +
                        Db.Sessao().Config.SimboloMoeda + u' ' + TextoDinheiro(Valor) + QStringLiteral(" sobre Preço Total:") +
                        TextoDinheiro(bruto);
    if (!Libera(log, percentual)) {
      poe(Db, "vldesconto", 0);
      return false;
    }
  }
  // Zero is let through even on a line worth nothing, because it is how a discount is removed.
  // Otherwise both fields are cleared, so that no percentage remains beside a refused value.
  if (Valor > 0 && bruto <= Valor) {
    poe(Db, "vldesconto", 0);
    poe(Db, "desconto", 0);
    aviso(Db.Sessao().Apelido() + QStringLiteral(", o valor do desconto tem que ser menor que o valor do produto !!!"),
          QStringLiteral("Dados Incorretos"));
    return false;
  }
  // The money typed is the exact figure and the percentage only follows it: 5,00 of 70,00 is
  // 0,0714, rounded to 0,07 and stored as 7, while vldesconto keeps 5,00.
  poe(Db, "vldesconto", ArredondaDinheiro(Valor));
  // A whole percentage: the share rounded to two decimals, times 100.
  if (bruto > 0) poe(Db, "desconto", ArredondaDuasCasas(double(Valor) / double(bruto)) * 100);
  return true;
}

void AcrescimoPercentualItem(TCaixaDb& Db, double Percentual) {
  // A negative percentage is ignored without a message. Zero is accepted and writes 0 to both
  // fields, which removes a surcharge.
  if (Db.BalcaoMaq.IsEmpty() || Percentual < 0) return;
  editaItem(Db);
  poe(Db, "acrescimo", ArredondaDuasCasas(Percentual));
  poe(Db, "vlacrescimo", DinheiroVezes(campoBalcao(Db, "precovenda"), Percentual / 100));
}

// The quantity is the plain product of the four numbers, so a dimension that isn't used has to
// come as 1 and not 0. Height 2, width 1,5, thickness 1 and two pieces give 6 and the suffix "
// [L=1,5 A=2 E=1 Q=2]"; the piece count is left out when it is 1.
MedidasItem MedidasDoItem(double Altura, double Largura, double Espessura, double Quantidade) {
  MedidasItem m;
  m.Qtde = Altura * Largura * Espessura * Quantidade;
  const auto n = [](double v) { return FormatFloat(QStringLiteral("0.####"), v); };
  m.Sufixo = QStringLiteral(" [L=") + n(Largura) + QStringLiteral(" A=") + n(Altura) + QStringLiteral(" E=") +
             n(Espessura);
  if (Quantidade != 1) m.Sufixo += QStringLiteral(" Q=") + n(Quantidade);
  m.Sufixo += u']';
  return m;
}

bool AplicaMedidasItem(TCaixaDb& Db, double Altura, double Largura, double Espessura, double Quantidade,
                       const QString& Descricao) {
  // An empty note counts as success because there is nothing to refuse; false is kept for a
  // quantity that the stock doesn't allow.
  if (Db.BalcaoMaq.IsEmpty()) return true;
  const MedidasItem m = MedidasDoItem(Altura, Largura, Espessura, Quantidade);
  // The measured quantity takes the stock as a typed one does: a refusal (told)
  // leaves the item as it was.
  if (!Db.SaldoPermiteQtde(m.Qtde)) return false;
  editaItem(Db);
  poe(Db, "qtde", m.Qtde);
  // The measures take precedence over the name: with a limit of 60 and a suffix of 20, the first
  // 40 characters of Descricao are kept. The outer cut covers a suffix longer than the whole
  // field. Descricao should come without measures, since a suffix already in it would be kept and
  // a second one added.
  const qsizetype cabe = std::max<qsizetype>(0, kTamanhoDescricaoItem - m.Sufixo.size());
  if (TField* f = Db.BalcaoMaq.FindField(QStringLiteral("descricao")))
    f->SetAsString(QString(Descricao.left(cabe) + m.Sufixo).left(kTamanhoDescricaoItem));
  return true;
}

void DescricaoDoItem(TCaixaDb& Db, const QString& Descricao) {
  if (Db.BalcaoMaq.IsEmpty()) return;
  TField* f = Db.BalcaoMaq.FindField(QStringLiteral("descricao"));
  // An unchanged text returns before editaItem, so that merely passing through the field doesn't
  // put the row into edit.
  if (!f || f->AsString() == Descricao) return;
  editaItem(Db);
  f->SetAsString(Descricao);
}

void FechaPainelDesconto(TCaixaDb& Db, EstadoBalcao& Estado, bool Grava) {
  if (Db.BalcaoMaq.State() == dsEdit || Db.BalcaoMaq.State() == dsInsert) {
    if (Grava) {
      // A Post stopped by EAbort must not leave this method, or the sum below would be skipped.
      // Other exceptions still go up to the caller.
      try {
        Db.BalcaoMaq.Post();
      } catch (const EAbort&) {
      }
    } else {
      Db.BalcaoMaq.Cancel();
    }
  }
  SomaBalcao(Db, Estado);
}

// The button's caption doubles as the state: "&Desconto" puts the note on promotion prices and any
// other caption puts it back on sale prices. The caption returned is for the opposite move, so the
// caller has to show it, or the next click repeats the same one.
QString DescontoEspecialBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Legenda) {
  const bool paraPromocao = Legenda == u"&Desconto";
  TZConnection* local = Db.ConexaoLocal();
  const QString tabela = Db.TabelaItens();
  TZQuery itens;
  // Every item of the note, goods given back and removed rows too; a kit's
  // components keep the prices the kit's register gave them (a fixed price, a
  // price kind, or none: a component the kit gives free), as the kit is sold.
  AbreConsulta(&itens, local,
               QStringLiteral("select recno,codigo,empresabaixa,qtde,vldesconto,vlacrescimo,comissao,unidade,"
                              "qtderelacionada from ") +
                   tabela + QStringLiteral(" where coalesce(tipo,'')<>'C'"));
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const auto i = [&itens](const char* c) { return recibo::Txt(itens, QString::fromLatin1(c)); };
    const auto n = [&itens](const char* c) { return recibo::Num(itens, QString::fromLatin1(c)); };
    // Prices come from the company whose stock the item lowers, and from the note's company when
    // the row names none.
    QString empresa = i("empresabaixa").trimmed();
    if (empresa.isEmpty()) empresa = Estado.Empresa;
    const recibo::Registro e(Db.Sessao().Rede,
                             QStringLiteral("select recno,precovenda,precopromocao from estoque where Codigo=") +
                                 q(i("codigo")) + QStringLiteral(" and Empresa=") + q(empresa) +
                                 QStringLiteral(" limit 0,1"));
    // A row whose product isn't in that company's stock keeps its price and total.
    if (!e.Existe()) continue;
    // An item in a related unit (a box of 12) takes that unit's own prices, else
    // the product's for the units it holds; a price of none of the kind (0) is
    // the sale price, as the price choice takes it.
    double venda = e.Num(QStringLiteral("precovenda")), promocao = e.Num(QStringLiteral("precopromocao"));
    if (const double relacionada = n("qtderelacionada"); relacionada > 0) {
      const recibo::Registro u(Db.Sessao().Rede,
                               QStringLiteral("select precovenda,precopromocao from estoqueunidade where id_estoque=") +
                                   q(e[QStringLiteral("recno")]) + QStringLiteral(" and unidade=") + q(i("unidade")) +
                                   QStringLiteral(" limit 0,1"));
      // A unit row without a sale price of its own has no prices: the product's
      // for the units it holds, never a line at 0,00.
      if (u.Existe() && u.Num(QStringLiteral("precovenda")) > 0) {
        venda = u.Num(QStringLiteral("precovenda"));
        promocao = u.Num(QStringLiteral("precopromocao"));
      } else {
        // For a box of 12 of a product sold at 2,00 this gives 24,00. The promotion price is
        // converted in the same way; when it is 0 the choice below falls to the sale price.
        venda = PrecoDaUnidadeRelacionada(0, venda, relacionada);
        promocao = PrecoDaUnidadeRelacionada(0, promocao, relacionada);
      }
    }
    const double preco = ArredondaDuasCasas(paraPromocao && promocao != 0 ? promocao : venda);
    // The line's total to the cent as every other road writes it (its surcharge
    // kept, the till's rounding or cut): 1,5 × 0,15 is 0,23.
    const double total = double(TotalDaLinhaCaixa(Db.Sessao().Config, Currency(preco), n("qtde"),
                                                  Currency(n("vldesconto")), Currency(n("vlacrescimo"))));
    // The kind "P" isn't only for show: descontoPermitido reads it to block discounts on promotion
    // prices. Going back to sale prices clears it, which makes discounts possible again.
    QString sets = QStringLiteral("precovenda=") + numBalcao(preco) + QStringLiteral(",total=") + numBalcao(total) +
                   QStringLiteral(",tipopreco=") + q(paraPromocao ? QStringLiteral("P") : QString());
    const double comissao = n("comissao");
    // The commission on the exact total, rounded once: 7% of 1,50 is 0,11.
    if (comissao > 0)
      sets += QStringLiteral(",vlcomissao=") + numBalcao(double(DinheiroVezes(Currency(total), comissao / 100)));
    ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + sets + QStringLiteral(" where recno=") +
                   q(i("recno")),
               local);
  }
  // The rows were changed by statements behind the open dataset, so it is reopened. The sum comes
  // after the loop because the amount due below uses the new totals.
  Db.AbreItens(Estado.Config.OrdemProdutos);
  const TotaisBalcao t = SomaBalcao(Db, Estado);
  Estado.PromocaoAplicada = paraPromocao;
  // The preview's cash: the new amount due.
  const recibo::Registro h(local,
                           QStringLiteral("select desconto from ") + cabecalhoBalcao(Db.Sessao()) + QStringLiteral(" limit 0,1"));
  // Goods less the header's discount less the goods returned: 100,00 with 10,00 of discount and
  // 20,00 returned leaves 70,00.
  gravaCabecalhoBalcao(Db.Sessao(), QStringLiteral("pagamento1=") +
                       numBalcao(double(t.Produtos - ArredondaDinheiro(h.Num(QStringLiteral("desconto"))) - t.Troca)));
  return paraPromocao ? QStringLiteral("&Acrescimo") : QStringLiteral("&Desconto");
}

// ---------------------------------------------------------------------------
// Removal, seller, grid colours, leaving
// ---------------------------------------------------------------------------

bool ExcluiItemBalcao(TCaixaDb& Db, EstadoBalcao& Estado) {
  if (!Db.BalcaoMaq.Active() || Db.BalcaoMaq.IsEmpty()) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", não existem itens lançados para excluir !!!"),
          QStringLiteral("Operação Incorreta"));
    return false;
  }
  // Unsaved changes are dropped before the code, description and total are read, so that the
  // supervisor's text and the question show the stored row.
  if (Db.BalcaoMaq.State() == dsEdit || Db.BalcaoMaq.State() == dsInsert) Db.BalcaoMaq.Cancel();
  const QString codigo = texto(Db, "codigo"), descricao = texto(Db, "descricao");
  // The supervisor is asked only when the user lacks the right, thanks to the order of the test.
  // The question that follows is put in both cases, so an approval alone removes nothing.
  if (!Estado.Config.PodeExcluirItem &&
      !LiberacaoSupervisor(Db.Sessao(), QStringLiteral("Excluir Ítem"), QStringLiteral("BalcaoExcluirItem"),
                           QString(), 0, 0, 0,
                           QStringLiteral("Exclusão de Ítem no Balcão Produto:[") + codigo + QStringLiteral("] [") +
                               descricao + QStringLiteral("] [") +
                               FormatFloat(QStringLiteral("#,##0.00"), campoBalcao(Db, "total"))))
    return false;
  if (MostraMensagem(Db.Sessao().Apelido() + QStringLiteral(", deseja excluir o item [ ") + descricao + QStringLiteral(" ] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return false;
  // The removal's own handler gives back the item's serials and grid rows and
  // logs it.
  Db.BalcaoMaq.Delete();
  Db.AbreItens(Estado.Config.OrdemProdutos);
  SomaBalcao(Db, Estado);
  // With the last row gone the note starts afresh, and the seller is cleared in memory and in the
  // header. That is done only when no setting supplies the seller, by customer, by default name or
  // by operator, since otherwise nothing would fill it in again.
  if (notaVazia(Db) && !Estado.Config.VendedorClienteFixo && Estado.Config.VendedorPadrao.isEmpty() &&
      !Estado.Config.OperadorVendedor) {
    Db.Venda.Vendedor.clear();
    gravaCabecalhoBalcao(Db.Sessao(), QStringLiteral("vendedor=''"));
  }
  return true;
}

bool EscolheVendedorBalcao(TCaixaDb& Db, EstadoBalcao& Estado, bool NotaCapturada,
                           const std::function<QString(const QString& Titulo, const QString& Filtro)>& Escolhe) {
  // There are two separate locks: VendedorFixo protects the seller of a captured note, while
  // VendedorClienteFixo locks any note that already has a seller. Under the second one a blank
  // seller can still be chosen.
  if ((Estado.Config.VendedorFixo && NotaCapturada) ||
      (Estado.Config.VendedorClienteFixo && !Db.Venda.Vendedor.trimmed().isEmpty())) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", não é possível alterar o vendedor, definido em configuração !!!"),
          QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  // Lists sellers without a dismissal date, of the seller type or of none, and of the note's
  // company or of none. Each group of alternatives needs its parentheses because "and" binds
  // tighter than "or". The text starts with " where", so it has to be joined to a select that has
  // none.
  const QString filtro = QStringLiteral(" where (Demissao='' or Demissao is null) and (tipo='vendedor' or tipo='' or "
                                        "tipo is null) and (Empresa=") +
                         q(Estado.Empresa) + QStringLiteral(" or empresa is null or empresa='')");
  const QString nome = Escolhe ? Escolhe(QStringLiteral("Definição do ") + (Db.Sessao().Config.titulovendedor.isEmpty() ? QStringLiteral("Vendedor") : Db.Sessao().Config.titulovendedor), filtro).trimmed() : QString();
  // An empty name means that nothing was chosen, and the present seller stays. Otherwise Venda and
  // the header are changed together, because a recovered note takes its seller from the header.
  if (nome.isEmpty()) return false;
  Db.Venda.Vendedor = nome;
  gravaCabecalhoBalcao(Db.Sessao(), QStringLiteral("vendedor=") + q(nome));
  return true;
}

// The rules run from weak to strong and each later one paints over the earlier: company, removed,
// returned, selected. A selected row is therefore black on yellow whatever else it is, so moving a
// block changes which mark is seen.
CelulaBalcao CelulaDoBalcao(const LinhaBalcao& Linha, const QString& EmpresaNota) {
  CelulaBalcao c;
  c.Fundo = clWhite;
  c.Letra = clBlack;
  // The product's kind gives the text colour; the background is the row's shading.
  // Service rows keep a dark text, readable on both shadings.
  if (Linha.TipoProduto == u"S") c.Letra = TColor(0x8B0000);
  // A row without a company counts as the note's own and gets the alternate shading, white on odd
  // rows. Only a row that names another company stands out.
  if (!Linha.Empresa.trimmed().isEmpty() && Linha.Empresa.trimmed() != EmpresaNota.trimmed()) {
    c.Fundo = TColor(0x007CF9);
    c.Letra = clWhite;
  } else {
    c.Fundo = Linha.Linha % 2 == 1 ? clWhite : TColor(0x7EE789);
  }
  if (Linha.Imprimiu == u"E") {
    c.Letra = clRed;
    // Estilo is set for removed rows alone and no later rule resets it, so such a row can still be
    // recognised when the selection has replaced its colours.
    c.Estilo = 1 | 2 | 8;
    c.Fundo = clWhite;
  }
  if (Linha.Tipo == u"D") {
    c.Letra = clBlack;
    c.Fundo = clAqua;
  }
  if (Linha.Selecionada) {
    c.Fundo = clYellow;
    c.Letra = clBlack;
  }
  return c;
}

bool PodeAlterarPrecoBalcao(const TCaixaDb& Db, const EstadoBalcao& Estado, const QString& SistemaAtivo) {
  if (!Db.BalcaoMaq.Active() || Db.BalcaoMaq.IsEmpty()) {
    aviso(Db.Sessao().Apelido() + QStringLiteral(", não existe lançamento para alterar preço !!!"), QStringLiteral("Alerta"),
          QStringLiteral("ERRO"));
    return false;
  }
  // The right is asked only when the active system's name contains "Balcão"; elsewhere the price
  // may be changed without it. The accent is part of the comparison.
  if (!SistemaAtivo.contains(QStringLiteral("Balcão")) || Estado.Config.PodeAlterarPreco) return true;
  aviso(Db.Sessao().Apelido() + QStringLiteral(", você não tem direito a alterar preço no balcão fale com seu supervisor !!!"),
        QStringLiteral("Alerta"), QStringLiteral("ERRO"));
  return false;
}

// Reopening loses the current row, so Locate comes last and returns to the one whose price
// changed. With a screen the sum goes through SomaCaixa, without one through SomaBalcao.
void PrecoAlteradoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Recno) {
  Db.AbreItens(Estado.Config.OrdemProdutos);
  if (Db.Visao()) Db.SomaCaixa();
  else SomaBalcao(Db, Estado);
  Db.BalcaoMaq.Locate(QStringLiteral("recno"), Recno);
}

QStringList RotulosDoTemaBalcao() {
  QStringList l{QStringLiteral("LbCodigoEntrada"), QStringLiteral("LbQtdeEntrada"), QStringLiteral("LbTotalBalcao"),
                QStringLiteral("LbPreviaNumero"), QStringLiteral("LbDescontoPrevia"),
                QStringLiteral("LbDescontoPreviaPer"), QStringLiteral("LbDescontoBalcao"),
                QStringLiteral("LbLiquidoBalcao"), QStringLiteral("LbPreviaBanco"), QStringLiteral("LbPreviaAgencia"),
                QStringLiteral("LbPreviaCheque"), QStringLiteral("LbPreviaCartao")};
  // Adds the ten numbered labels, LbPb1 to LbPb10, between the two fixed groups.
  for (int i = 1; i <= 10; ++i) l << QStringLiteral("LbPb%1").arg(i);
  l << QStringList{QStringLiteral("LbPreviaObs"),    QStringLiteral("LbValorBalcao"),   QStringLiteral("LbPreviaForma"),
                   QStringLiteral("LbPreviaData"),   QStringLiteral("LbPreviaParcelas"), QStringLiteral("LbOperador"),
                   QStringLiteral("DataNow"),        QStringLiteral("HoraNow"),          QStringLiteral("LbCaixa"),
                   QStringLiteral("TipoAtendimento"), QStringLiteral("LbItens"),          QStringLiteral("LbCodFab"),
                   QStringLiteral("LbPagamento"),    QStringLiteral("LbEmpresaBalcao"),  QStringLiteral("LbUsar"),
                   QStringLiteral("LbCodigoFabrica"), QStringLiteral("LbNomeProduto"),   QStringLiteral("LbCodigo"),
                   QStringLiteral("LbPreco"),        QStringLiteral("LbQtde"),           QStringLiteral("LbQuantidade"),
                   QStringLiteral("LbValorTotal"),   QStringLiteral("LbAltura"),         QStringLiteral("LbLargura"),
                   QStringLiteral("LbEspessura"),    QStringLiteral("LbDescontoPer"),    QStringLiteral("LbDescontoReal"),
                   QStringLiteral("LbAcrescimoPer"), QStringLiteral("LbAcrescimoReal")};
  return l;
}

// Pairs a label's name with its caption, the symbol always at the end: with "R$" LbTotalBalcao
// reads "Total em R$". The "&" in one of them marks the letter of its shortcut.
QList<std::pair<QString, QString>> LegendasMoedaBalcao(const QString& Simbolo) {
  return {{QStringLiteral("LbDescontoReal"), QStringLiteral("Desconto ") + Simbolo},
          {QStringLiteral("LbAcrescimoReal"), QStringLiteral("Acréscimo ") + Simbolo},
          {QStringLiteral("LbUsar"), QStringLiteral("&Usar ") + Simbolo},
          {QStringLiteral("LbTotalBalcao"), QStringLiteral("Total em ") + Simbolo},
          {QStringLiteral("LbDescontoBalcao"), QStringLiteral("Desc ") + Simbolo},
          {QStringLiteral("LbLiquidoBalcao"), QStringLiteral("Valor Líquido ") + Simbolo},
          {QStringLiteral("LbValorBalcao"), QStringLiteral("Valor ") + Simbolo}};
}

TColor CorCampoBalcao(bool SoLeitura) { return SoLeitura ? clSilver : clWindow; }

PontoBalcao PosicaoArrastada(PontoBalcao Painel, PontoBalcao Inicio, PontoBalcao Fim, int LarguraPainel,
                             int AlturaPainel, int Largura, int Altura) {
  // The panel moves by the distance between the two mouse points and is then kept inside the area.
  // At X 100, dragged from 50 to 400 with a width of 200 in an area of 500, it would reach 450 and
  // stops at 300. The lower bound is applied last, so a panel larger than the area rests at 0 and
  // not at a negative place.
  const auto dentro = [](int v, int tamanho, int area) { return std::max(0, std::min(v, area - tamanho)); };
  return {dentro(Painel.X + Fim.X - Inicio.X, LarguraPainel, Largura),
          dentro(Painel.Y + Fim.Y - Inicio.Y, AlturaPainel, Altura)};
}

// Tells whether the counter may close, along three paths: a note without rows, a captured
// quotation, and a note with items of its own. False keeps the screen open with its items, whether
// the user declined or a quotation could not be given back.
bool FecharArquivosBalcao(TCaixaDb& Db, EstadoBalcao&, bool NotaCapturada, const std::function<bool()>& Devolve) {
  if (notaVazia(Db)) {
    // Its items removed one by one: the quotation captured still goes back,
    // under a number of its own when another workstation took its number
    // (nothing is left on the screen to save it from); one that could not go
    // back keeps the counter open, to be tried again.
    return DevolveOrcamentoCapturado(Db, true);
  }
  if (NotaCapturada) {
    if (MostraMensagem(Db.Sessao().Apelido() + QStringLiteral(", os dados serão devolvidos para a fila de Orçamento. Deseja "
                                                      "sair deste módulo ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
      return false;
    // The caller supplies the way to give the quotation back, and its answer decides. Without one
    // the counter stays open, because nothing would have returned the quotation.
    return Devolve ? Devolve() : false;
  }
  if (MostraMensagem(Db.Sessao().Apelido() +
                         QStringLiteral(", Foram Feitos Lançamentos porém não foi concluído a Venda. A venda só é "
                                        "concluída com a efetivação do pagamento. Se você optar por sair todos os "
                                        "itens desta venda serão excluídos. Deseja sair deste módulo ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return false;
  // A captured quotation goes back to its queue before its copy is dropped;
  // one that cannot keeps the counter open with its items.
  if (!DevolveOrcamentoCapturado(Db)) return false;
  // This workstation's items in progress only.
  ExcluiGradesEmCurso(Db.Sessao());
  // The grid rows are dropped only after the last point where leaving can still be refused, since
  // a refusal keeps the items that they belong to. The item rows themselves aren't deleted here.
  return true;
}

// Takes only the discount and the item rows away; the customer, the seller and the payment fields
// stay in the header until LimparDadosBalcao. The dataset isn't reopened and the sums aren't
// refreshed, so a caller that goes on using the note has to do both.
void DescartaNotaBalcao(TCaixaDb& Db) {
  gravaCabecalhoBalcao(Db.Sessao(), QStringLiteral("desconto=0"));
  ExecutaSql(QStringLiteral("delete from ") + Db.TabelaItens(), Db.ConexaoLocal());
}
