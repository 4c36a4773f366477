/*
 * Runs the dispatch counter: lines of a captured document are checked off in a local work table,
 * and a closing writes what was handed over to the network database. The quantities travel in
 * ItemExpedicao, are raised by ChecaItem or by effecting serials, are judged by DecideFechamento
 * and are stored by ConfirmaExpedicao. Serials pass through a work table of their own before they
 * move between stock, sale and purchase tables. Postings that touch a sale lock its row first,
 * then the dispatch document and its lines, and that order has to be kept by new code here.
 * CorDaLinha turns the same line state into grid colours.
 */
#include "pos/CxExpedicaoRegras.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxExpedicaoSql.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"

using namespace expedicao;

namespace {

const QString& atencaoExpedicao() {
  static const QString s = QStringLiteral("Atenção");
  return s;
}
const QString& responda() {
  static const QString s = QStringLiteral("Responda-me");
  return s;
}

// The work table is the cash register's, so some columns carry another meaning here. altura holds
// the running total delivered on the line, largura what was checked during this visit, and
// metroquadrado what was already delivered when the document was captured.
ItemExpedicao item(const TDataSet& c) {
  ItemExpedicao i;
  i.Recno = Txt(c, "recno").toLongLong();
  // A row written before the line was kept whole holds it in numero_item.
  i.Linha = Txt(c, "linhaorigem").toLongLong();
  if (i.Linha == 0) i.Linha = Txt(c, "numero_item").toLongLong();
  i.Codigo = Txt(c, "codigo");
  i.CodigoFornecedor = Txt(c, "codigofornecedor");
  i.Descricao = Txt(c, "descricao");
  i.Detalhada = Txt(c, "detalhada");
  i.Unidade = Txt(c, "unidade");
  i.Checado = Txt(c, "checado");
  i.Empresa = Txt(c, "empresa");
  i.Numero = Txt(c, "numero");
  i.TipoProduto = Txt(c, "tipoproduto");
  i.Imprimiu = Txt(c, "imprimiu");
  i.Tipo = Txt(c, "tipo");
  i.Qtde = Num(c, "qtde");
  i.Altura = Num(c, "altura");
  i.Largura = Num(c, "largura");
  // An empty column leaves EntregueNaCaptura unset, which is not the same as 0. Zero is a real
  // reading that ConfirmaExpedicao compares with the stored line, while unset means there is
  // nothing to compare and that check is skipped.
  if (!Txt(c, "metroquadrado").isEmpty()) i.EntregueNaCaptura = Num(c, "metroquadrado");
  i.PrecoVenda = Num(c, "precovenda");
  i.VlDesconto = Num(c, "vldesconto");
  i.VlAcrescimo = Num(c, "vlacrescimo");
  i.Total = Num(c, "total");
  return i;
}

}  // namespace

// Altura counts everything delivered so far, earlier visits included, so a line of 5 with 2
// delivered before and 3 checked now is complete.
bool ItemExpedicao::Completo() const { return Igual(Qtde, Altura); }

ConfiguracaoExpedicao LeConfiguracaoExpedicao(const SessaoCaixa& Sessao) {
  ConfiguracaoExpedicao c;
  TZQuery q(ConexaoItensExpedicao());
  AbreConsulta(&q, EscolheConexao(Sessao.Local, Sessao.Rede),
               QStringLiteral("select tituloexpedicao,expedicaopapel,expedicaovias from ") + Sessao.TabelaConfig +
                   QStringLiteral(" limit 0,1"));
  c.Papel = Txt(q, "expedicaopapel");
  c.Vias = static_cast<int>(Num(q, "expedicaovias"));
  c.PedeCodFab = Sessao.Config.ConfigLocalAtiva(QStringLiteral("expedicaopedecodfab"));
  c.VerVendasCapturar = Sessao.Config.ConfigLocalAtiva(QStringLiteral("expedicaovervendascapturar"));
  c.CalculadoraVisivel = Sessao.Config.ConfigLocalAtiva(QStringLiteral("calculadoravisivel"));
  c.ImprimeNota = Sessao.Config.ConfigLocalAtiva(QStringLiteral("expedicaoimprimenota"));
  c.SoRomaneio = Sessao.Config.ConfigLocalAtiva(QStringLiteral("expedicaosocapturarromaneio"));
  c.PaisVidaTitular = Sessao.Config.ConfigLocalAtiva(QStringLiteral("paisvidatitular"));
  c.CaixaOperadorVendedor = Sessao.Config.ConfigLocalAtiva(QStringLiteral("caixaoperadorvendedor"));
  c.SemCustodia = ConfigRedeAtiva(QStringLiteral("expedicaosemcustodia"), QString(), Sessao.Rede);
  c.TodosChecados = ConfigRedeAtiva(QStringLiteral("expedicaotodoschecados"), QString(), Sessao.Rede);
  c.DireitoPendentes = TemDireito(Sessao, QStringLiteral("expedicaoimpitenspendentes"), false);
  // One row in serie is enough to turn this on. With none, ChecaItem skips its query for serial
  // products on each code typed. The value is read once here, so it reflects the stock at the
  // moment the configuration was loaded.
  c.SeriaisEmUso = !Valor(Sessao.Rede, QStringLiteral("select codigobarra from serie limit 0,1"), {}).isNull();
  return c;
}

QString TabelaItensExpedicao() { return TabelaItensCaixa(); }
TZConnection* ConexaoItensExpedicao() { return ConexaoItensCaixa(SessaoDoPrograma()); }

QString SqlItensExpedicao() {
  // The order by recno matters beyond display: ChecaItem picks the first open line of a repeated
  // product in this order, and AbandonaExpedicao takes the company from the first line.
  return QStringLiteral("select * from ") + TabelaItensExpedicao() + QStringLiteral(" where tipo='E' order by recno");
}

QList<ItemExpedicao> LeItensExpedicao() {
  QList<ItemExpedicao> l;
  TZQuery c(ConexaoItensExpedicao());
  AbreConsulta(&c, ConexaoItensExpedicao(), SqlItensExpedicao());
  for (c.First(); !c.Eof(); c.Next()) l << item(c);
  return l;
}

// When the row no longer exists the result is a default ItemExpedicao and no error is raised, so a
// caller that cannot be sure of the row has to test what it gets.
ItemExpedicao LeItemExpedicao(qint64 Recno) {
  TZQuery c(ConexaoItensExpedicao());
  Abre(c, QStringLiteral("select * from ") + TabelaItensExpedicao() + QStringLiteral(" where recno=:r"),
       {{"r", Recno}});
  return c.IsEmpty() ? ItemExpedicao() : item(c);
}

// There is no filter on tipo, unlike in SqlItensExpedicao: rows of other kinds in this work table
// go too.
void LimpaItensExpedicao() { ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaItensExpedicao()); }

// A and B fill the brackets of the texts that have them and are ignored by the rest. The numbers
// are also the key for the title and kind of the box in MensagemExpedicao, so a new text that asks
// a question or reports an error needs a case there too. An unknown number gives an empty text.
QString TextoExpedicao(int n, const QString& A, const QString& B) {
  const QString u = UsuarioLogado;
  switch (n) {
    case 1:
      return u + QStringLiteral(
                     ", Você não definiu na Configuração qual o nome da Empresa para assumir nas Vendas. Entre na "
                     "Configuração e Defina para solucionar o problema.");
    case 2:
      return u + QStringLiteral(", Você está utilizando o Caixa Multi Empresa porém a Empresa [") + A +
             QStringLiteral("] Definida no Arquivo de Configuração não foi Encontrada na Tabela de Empresas. Entre "
                            "na Configuração para solucionar o problema.");
    case 3:
    case 4:
      return u + QStringLiteral(", não existe nenhuma nota de expedição pendente para capturar !!!");
    case 5:
      return u + QStringLiteral(", é necessário capturar o caixa para usar a Expedição !!!");
    case 6:
      return u + QStringLiteral(", Informe a Quantidade a multiplicar !!!");
    case 7:
      return u + QStringLiteral(", a Quantidade a multiplicar não pode ser negativa !!!");
    case 8:
      return u + QStringLiteral(", obrigatório lançar pelo serial !!!");
    case 9:
      return u + QStringLiteral(", código do produto não encontrado !!!");
    case 10:
      return u + QStringLiteral(", Este Produto Teve sua quantidade Expedida !!!");
    case 11:
      return u + QStringLiteral(", A quantidade de Entrega está maior que a Devida !!!");
    case 12:
      return u + QStringLiteral(", não existe nota de expedição para lançar serial !!!");
    case 13:
      return u + QStringLiteral(", o máximo de seriais que podem ser lançado para o produto [") + A +
             QStringLiteral("]  é [") + B + QStringLiteral("] ");
    case 14:
      return u + QStringLiteral(", não existe serial de compra disponível para o produto [") + A +
             QStringLiteral("] serial [") + B + QStringLiteral("]");
    case 15:
      return u + QStringLiteral(", não existe serial disponível para o uso [") + A + QStringLiteral("] serial [") +
             B + QStringLiteral("]");
    case 16:
      return u + QStringLiteral(", serial já está sendo utilizado nesta expedição, impossível duplicar !!!");
    case 17:
      return u + QStringLiteral(
                     ", os seriais ainda não foram transferidos se você sair agora todos serão apagados, confirma ?");
    case 18:
      return QStringLiteral(
          "Não é possível excluir um Serial já lançado na Venda, será necessário fazer a exclusão pela "
          "movimentação de Estoque !!!");
    case 19:
      return QStringLiteral("Deseja realmente excluir o Serial [ ") + A + QStringLiteral(" ] ?");
    case 20:
      return u + QStringLiteral(", não existem seriais para transferir, Verifique !!!");
    case 21:
      return u + QStringLiteral(
                     " não existe nenhuma expedição em tela para colocar observação, faça a captura e volte a "
                     "tentar !!!");
    case 22:
      return u + QStringLiteral(", não existem itens para imprimir.");
    case 23:
      return u + QStringLiteral(", deseja imprimir a nota de entrega de produtos ?");
    case 24:
      return u + QStringLiteral(
                     ", foi definido na configuração que não pode haver custódia, todos os itens devem ser "
                     "entregues!");
    case 25:
      return u + QStringLiteral(", você não tem direito a impressão sem ter algum itens checado/conferido!");
    case 26:
      return u + QStringLiteral(", ainda existem produtos a serem conferidos deseja imprimir mesmo assim ?");
    case 27:
      return u + QStringLiteral(", deseja sair deste módulo ?");
    case 28:
      return u + QStringLiteral(
                     ", Foram Feitos Lançamentos porém não foi concluído a Expedição. Ela será Devolvida para ser "
                     "novamente Expedida concorda ?");
    case 29:
      return u + QStringLiteral(", a venda [") + A +
             QStringLiteral("] acabou de ser capturada para expedição em outra estação !!!");
    case 30:
      return u + QStringLiteral(", a expedição [") + A +
             QStringLiteral("] foi gravada, mas a nota não foi impressa (") + B +
             QStringLiteral("). Verifique a impressora !!!");
    case 31:
      return QStringLiteral("Numero de Expedição = ") + A + QStringLiteral(" não encontrado !!!");
    case 32:
      return u + QStringLiteral(", a expedição [") + A +
             QStringLiteral("] recebeu entregas em outra estação depois de capturada aqui: nada foi gravado, "
                            "capture-a de novo !!!");
    case 33:
      // The arguments keep the order of texts 14 and 15, product in A and serial in B, although
      // this sentence prints the serial first.
      return u + QStringLiteral(", o serial [") + B + QStringLiteral("] do produto [") + A +
             QStringLiteral("] já voltou ao estoque, devolvido em outra estação: nada foi gravado !!!");
    case 34:
      return u + QStringLiteral(", o produto [") + A +
             QStringLiteral("] recebeu seriais em outra estação e estes passariam do máximo de [") + B +
             QStringLiteral("]: nada foi gravado, exclua os seriais a mais !!!");
    case 35:
      return u + QStringLiteral(", a venda [") + A + QStringLiteral("] da expedição [") + B +
             QStringLiteral("] foi estornada ou cancelada em outra estação: nada foi gravado !!!");
    default:
      return QString();
  }
}

// The result is true only when the box answers "SIM", so it has a meaning just for the numbers
// shown as "?". For the others the callers ignore it. Numbers without a case get the "Atenção"
// title and a plain OK box.
bool MensagemExpedicao(int n, const QString& A, const QString& B) {
  QString titulo = atencaoExpedicao(), tipo = QStringLiteral("OK");
  switch (n) {
    case 1:
    case 2:
      titulo = QStringLiteral("Configuração Incompleta");
      break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 21:
    case 22:
    case 25:
    case 30:
      tipo = QStringLiteral("ERRO");
      break;
    case 17:
    case 19:
    case 23:
    case 26:
    case 27:
    case 28:
      titulo = responda();
      tipo = QStringLiteral("?");
      break;
    default:
      break;
  }
  return MostraMensagem(TextoExpedicao(n, A, B), titulo, tipo, 0, clRed, 0, 0) == u"SIM";
}

bool DefineMultiplicador(TExpedicaoEmCurso& Exp, const QString& Texto) {
  // The first character is dropped and at most ten after it are read, so "*2.5" becomes "2,5" and
  // sets a multiplier of 2.5.
  QString t = Texto.mid(1, 10);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  const double v = DecimalDoTexto(t).value_or(0);  // the keypad's "." is the decimal point here
  if (v > 0) {
    Exp.Multiplicador = v;
    return true;
  }
  // Text that is not a number counts as 0 and gets the same message as an empty quantity. In both
  // refusals the multiplier keeps its former value.
  MensagemExpedicao(v < 0 ? 7 : 6);
  return false;
}

// Checks Exp.Multiplicador units off one line and returns its recno, or 0 after telling why
// nothing was checked. An empty text means the line the grid stands on (Atual); otherwise the text
// is matched without regard to case or outer spaces. Only the work table changes here; the network
// database learns of it in ConfirmaExpedicao.
qint64 ChecaItem(TExpedicaoEmCurso& Exp, const QString& Texto, qint64 Atual) {
  const QString t = Texto.trimmed().toUpper();
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  // This points into itens, so the list must stay alive and unchanged until the line is copied
  // below.
  const ItemExpedicao* achado = nullptr;
  if (t.isEmpty()) {
    for (const ItemExpedicao& i : itens)
      if (i.Recno == Atual) achado = &i;
  } else {
    // Repeated lines of one product: the first line still short of its quantity.
    for (const auto campo : {&ItemExpedicao::Codigo, &ItemExpedicao::CodigoFornecedor}) {
      // A match replaces the one found only if that one is complete and the new one is not. With
      // lines of 2 (complete), 3 (open) and 4 (open), the second is taken. If all are complete the
      // first stays chosen, and the operator is then told the product was fully dispatched, not
      // that the code is unknown.
      for (const ItemExpedicao& i : itens)
        if ((i.*campo).trimmed().toUpper() == t && (!achado || (achado->Completo() && !i.Completo()))) achado = &i;
      // The product code is tried on all the lines before the supplier code, so a supplier code
      // equal to another line's product code does not win over it.
      if (achado) break;
    }
  }
  if (!achado) {
    MensagemExpedicao(9);
    return 0;
  }
  ItemExpedicao i = *achado;
  // A product with any serial in the purchase records is refused here and has to go through the
  // serial screen; checking it by quantity would deliver units without saying which serials left.
  if (Exp.Config.SeriaisEmUso &&
      !Valor(Exp.Sessao.Rede, QStringLiteral("select codigo from seriecp where codigo=:c limit 0,1"), {{"c", i.Codigo}})
           .isNull()) {
    MensagemExpedicao(8);
    return 0;
  }
  if (i.Completo()) {
    MensagemExpedicao(10);
    return 0;
  }
  // The whole multiplier must fit in what is left. With 5 sold and 2 delivered, a multiplier of 3
  // passes and completes the line, while 4 is refused and nothing is checked, not even the 3 that
  // would fit.
  if (Menor(i.Qtde - i.Altura, Exp.Multiplicador)) {
    MensagemExpedicao(11);
    return 0;
  }
  // Both counters rise together: Altura is what gets stored at the closing, and Largura tells
  // DecideFechamento that something was checked in this visit.
  i.Altura += Exp.Multiplicador;
  i.Largura += Exp.Multiplicador;
  Executa(ConexaoItensExpedicao(),
          QStringLiteral("update ") + TabelaItensExpedicao() +
              QStringLiteral(" set altura=:a,largura=:l,checado=:c where recno=:r"),
          {{"a", i.Altura}, {"l", i.Largura}, {"c", i.Completo() ? QStringLiteral("OK") : QStringLiteral("N")},
           {"r", i.Recno}});
  return i.Recno;
}

// A blank text leaves the code as it was. The change stays in the work table, where ChecaItem can
// then find the line by this code when no product code matches.
void GravaCodigoFabrica(qint64 Recno, const QString& Texto) {
  const QString t = Texto.trimmed();
  if (t.isEmpty()) return;
  Executa(ConexaoItensExpedicao(),
          QStringLiteral("update ") + TabelaItensExpedicao() + QStringLiteral(" set codigofornecedor=:c where recno=:r"),
          {{"c", t}, {"r", Recno}});
}

QString LeObservacaoExpedicao(const TExpedicaoEmCurso& Exp) {
  return Valor(Exp.Sessao.Rede, QStringLiteral("select observacao from venda where empresa=:e and placa=:p limit 0,1"),
               {{"e", Exp.EmpresaDoc()}, {"p", Exp.NumeroExpedicao}})
      .toString();
}

void GravaObservacaoExpedicao(const TExpedicaoEmCurso& Exp, const QString& Lido, const QString& Texto) {
  // Unchanged text is not written back, so merely opening and closing the note does not overwrite
  // what another workstation may have saved in between.
  if (Texto == Lido) return;
  ExecutaLancamento(
      [&] {
        // The note is kept on both rows. While dispatch EX10 of sale 500 is open, the sale carries
        // EX10 in placa and is reached by this update, and the document itself is reached by its
        // numero in the next one. Both go in one posting so that the two copies do not drift
        // apart.
        ExecutaSqlLancamento(QStringLiteral("update venda set observacao=:o where empresa=:e and placa=:p"),
                             {{QStringLiteral("o"), Texto},
                              {QStringLiteral("e"), Exp.EmpresaDoc()},
                              {QStringLiteral("p"), Exp.NumeroExpedicao}},
                             Exp.Sessao.Rede);
        ExecutaSqlLancamento(QStringLiteral("update venda set observacao=:o where empresa=:e and numero=:n"),
                             {{QStringLiteral("o"), Texto},
                              {QStringLiteral("e"), Exp.EmpresaDoc()},
                              {QStringLiteral("n"), Exp.NumeroExpedicao}},
                             Exp.Sessao.Rede);
      },
      Exp.Sessao.Rede);
}

// Decides the kind of closing from the marks in the work table and asks the operator where needed.
// It stores nothing. Nenhuma means the dispatch stays on screen as it is, whether because of a
// refusal or of a "no" to a question.
AcaoFechamento DecideFechamento(const TExpedicaoEmCurso& Exp) {
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  if (itens.isEmpty()) {
    MensagemExpedicao(22);
    return AcaoFechamento::Nenhuma;
  }
  // With the note switched off the closing goes on without a question. With it on, declining the
  // print also declines the closing, since the answer "no" gives Nenhuma and not CompletaSemNota.
  const auto completa = [&] {
    if (!Exp.Config.ImprimeNota) return AcaoFechamento::CompletaSemNota;
    return MensagemExpedicao(23) ? AcaoFechamento::Completa : AcaoFechamento::Nenhuma;
  };
  // Where custody is switched off, this comes before the marks are looked at, so the closing is a
  // complete one and the custody branch below cannot be reached.
  if (Exp.Config.SemCustodia) return completa();
  bool pendente = false, checadoNaVisita = false;
  for (const ItemExpedicao& i : itens) {
    // Only the mark "N" makes a line pending; an empty mark does not. The visit is judged by
    // Largura and not by Altura, because Altura may hold deliveries of earlier visits.
    if (i.Checado.trimmed() == u"N") pendente = true;
    if (i.Largura > 0) checadoNaVisita = true;
  }
  if (!pendente) return completa();
  if (Exp.Config.TodosChecados) {
    MensagemExpedicao(24);
    return AcaoFechamento::Nenhuma;
  }
  // Closing with pending lines when nothing was checked in this visit needs a right of its own. A
  // single line checked by quantity is enough to do without it. Serials effected raise only
  // Altura, so they do not count for this test.
  if (!Exp.Config.DireitoPendentes && !checadoNaVisita) {
    MensagemExpedicao(25);
    return AcaoFechamento::Nenhuma;
  }
  return MensagemExpedicao(26) ? AcaoFechamento::Custodia : AcaoFechamento::Nenhuma;
}

namespace {
// The sale held in the posting: one reversed or cancelled at another
// workstation since the capture is gone, and nothing of the dispatch may be
// stored for it (its goods handed over, or its serials taken out of the stock,
// with no sale left to pay for them, or paid again and handed over twice).
bool vendaGuardada(TZConnection* Rede, const QString& Empresa, const QString& Venda) {
  // The "for update" lock lasts until the transaction ends, so this is of use only inside a
  // posting. A missing sale gives a null value and so false.
  return !Valor(Rede,
                QStringLiteral("select numero from venda where tipo='1' and empresa=:e and numero=:n limit 0,1 "
                               "for update"),
                {{"e", Empresa}, {"n", Venda}})
              .isNull();
}
// A return, or a document that names no sale, is dispatched under its own number.
bool nomeiaVenda(const QString& Venda, const QString& Documento) {
  // For document EX10, "500" names a sale, while "EX10", "DV7" and an empty text do not.
  return !Venda.isEmpty() && Venda != Documento && !Venda.contains(QLatin1String("DV"));
}
}  // namespace

// Stores the closing in one posting and returns what was found and written. The lines are read
// from the work table beforehand, and the work table is touched again only after the posting has
// ended well. An exception thrown in the body leaves through ExecutaLancamento, so neither the
// work table update nor the message at the end is reached.
ConfirmacaoExpedicao ConfirmaExpedicao(TExpedicaoEmCurso& Exp, const QString& Tipo) {
  const QString empresa = Exp.EmpresaDoc();
  const QString numero = Exp.NumeroExpedicao;
  // Any kind other than "Custódia" closes as complete.
  const bool completa = Tipo != u"Custódia";
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  ConfirmacaoExpedicao r;
  ExecutaLancamento(
      [&] {
        // The result starts blank inside the posting body, so that totals are not added twice
        // should the body run more than once.
        r = ConfirmacaoExpedicao();
        const MomentoServidor agora = AgoraServidor(Exp.Sessao.Rede);
        // The sale the document names: its placa, or for one in custody (its
        // placa an EX number) the sale whose placa names it; a return, or a
        // document not found, under the document's own number.
        const auto vendaNomeada = [&](bool Trava) -> std::optional<QString> {
          TZQuery doc(Exp.Sessao.Rede);
          Abre(doc,
               QStringLiteral("select numero,placa from venda where empresa=:e and numero=:n and tipo='E'") +
                   (Trava ? QStringLiteral(" for update") : QString()),
               {{"e", empresa}, {"n", numero}});
          if (doc.IsEmpty()) return std::nullopt;
          // Traced for document EX10 of sale 500: an open one has placa 500, which is the answer.
          // In custody its placa is EX10, so the sale whose placa is EX10 is looked up and gives
          // 500 again. With placa DV7 the number stays EX10, and the same lookup finds no sale
          // unless one names EX10.
          QString v = numero;
          const QString placa = Txt(doc, "placa").trimmed();
          // A return dispatches under its own number; an empty placa stands for it too.
          if (!placa.isEmpty() && !placa.contains(QLatin1String("DV"))) v = placa;
          if (v.contains(QLatin1String("EX"))) {
            const QVariant s =
                Valor(Exp.Sessao.Rede,
                      QStringLiteral("select numero from venda where tipo='1' and empresa=:e and placa=:p "
                                     "limit 0,1"),
                      {{"e", empresa}, {"p", v}});
            if (!s.isNull()) v = s.toString();
          }
          return v;
        };
        // The sale held before the document and the lines, as the withdrawal of a
        // pending dispatch, the effecting of serials and the deletion of the sale
        // hold it: taken in one order they wait for each other, never in a cycle.
        // The document is then read again under lock: one another workstation
        // gave up meanwhile is waited for and then not found, where its sale was
        // marked dispatched for goods never handed over.
        const QString vendaTravada = vendaNomeada(false).value_or(numero);
        r.VendaAchada = vendaGuardada(Exp.Sessao.Rede, empresa, vendaTravada);
        const std::optional<QString> guardada = vendaNomeada(true);
        r.DocumentoAchado = guardada.has_value();
        const QString venda = guardada.value_or(numero);
        // If the document came to name another sale between the first read and the locked one, the
        // sale held is not the right one. The sale now named has to be locked and tested too, or
        // the posting would go on with the answer for the former sale.
        if (venda != vendaTravada) r.VendaAchada = vendaGuardada(Exp.Sessao.Rede, empresa, venda);
        if (r.DocumentoAchado) {
          // Each line updates its own dispatch item.
          for (const ItemExpedicao& i : itens) {
            // A line with nothing delivered and no reading from the capture has nothing to write
            // or compare. One with a reading goes on even when nothing was delivered, because the
            // comparison below applies to it as well.
            if (i.Altura <= 0 && !i.EntregueNaCaptura) continue;
            TZQuery d(Exp.Sessao.Rede);
            Abre(d,
                 QStringLiteral("select qtde,lucropresumido from vendadet where recno=:r and numero=:n and empresa=:e "
                                "and tipo='E' for update"),
                 {{"r", i.Linha}, {"n", numero}, {"e", empresa}});
            // The quantity written is what was delivered when it was captured plus
            // this visit's: another workstation's delivery since then would be lost.
            // A line this visit left alone counts too: what stays in custody (and
            // the note says so) is what this screen read.
            if (!d.IsEmpty() && i.EntregueNaCaptura && !Igual(Num(d, "lucropresumido"), *i.EntregueNaCaptura))
              throw ExpedicaoEntregueEmOutraEstacao();
            // The comparison above has to come before this skip. Lines with nothing delivered,
            // lines no longer stored and lines already stored as fully delivered are not written,
            // nor counted in TotalEntregue.
            if (i.Altura <= 0 || d.IsEmpty() || !Menor(Num(d, "lucropresumido"), Num(d, "qtde"))) continue;
            if (!i.Troca()) r.TotalEntregue += i.Altura;
            // The running total replaces the stored value; it is not added to it. With 10 sold, 4
            // delivered at capture and 3 checked now, Altura is 7 and 7 is written. Adding it to
            // the stored 4 would give 11, more than was sold.
            ExecutaSqlLancamento(QStringLiteral("update vendadet set lucropresumido=:a where recno=:r"),
                                 {{QStringLiteral("a"), i.Altura}, {QStringLiteral("r"), i.Linha}}, Exp.Sessao.Rede);
          }
        }
        // When the document leads to no sale but its own number, the sale number kept since the
        // capture stands in, so that a sale undone meanwhile is still recognised by the test
        // below.
        const QString vendaDoDocumento = venda != numero ? venda : Exp.NumeroVenda.trimmed();
        // A document that names a sale which can no longer be locked stops the posting here,
        // before either header is written; the line updates made above belong to the same posting.
        // A return passes, since nomeiaVenda is false for it.
        if (r.DocumentoAchado && !r.VendaAchada && nomeiaVenda(vendaDoDocumento, numero))
          throw VendaDaExpedicaoDesfeita{vendaDoDocumento};
        r.NumeroVenda = r.VendaAchada ? venda : numero;
        // Only a complete closing marks the sale as dispatched. After a custody closing the sale
        // keeps its serie, and its placa goes on naming the document, which is how vendaNomeada
        // finds it again.
        if (r.VendaAchada && completa)
          ExecutaSqlLancamento(
              QStringLiteral("update venda set serie='OK',vendedor=:v where empresa=:e and numero=:n and tipo='1'"),
              {{QStringLiteral("v"), Exp.Vendedor.trimmed()},
               {QStringLiteral("e"), empresa},
               {QStringLiteral("n"), venda}},
              Exp.Sessao.Rede);
        // For EX10 of sale 500, a complete closing writes serie OK and placa 500, and a custody
        // closing writes CT and placa EX10. The later lookup in vendaNomeada depends on exactly
        // this pair of forms. The date comes from the server, so a workstation with a wrong clock
        // does not date the document.
        if (r.DocumentoAchado)
          ExecutaSqlLancamento(
              QStringLiteral("update venda set data=:d,serie=:s,vendedor=:v,placa=:p where tipo='E' and empresa=:e and "
                             "numero=:n"),
              {{QStringLiteral("d"), QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"))},
               {QStringLiteral("s"), completa ? QStringLiteral("OK") : QStringLiteral("CT")},
               {QStringLiteral("v"), Exp.Vendedor.trimmed()},
               {QStringLiteral("p"), completa ? r.NumeroVenda : numero},
               {QStringLiteral("e"), empresa},
               {QStringLiteral("n"), numero}},
              Exp.Sessao.Rede);
      },
      Exp.Sessao.Rede);
  // What is stored now is where a further closing of these lines starts from.
  if (r.DocumentoAchado)
    Executa(ConexaoItensExpedicao(),
            QStringLiteral("update ") + TabelaItensExpedicao() +
                QStringLiteral(" set metroquadrado=altura where tipo='E' and metroquadrado is not null"),
            {});
  // The message waits until the posting is over, so no row stays locked while the box is open.
  if (!r.DocumentoAchado)
    MostraMensagem(TextoExpedicao(31, numero), atencaoExpedicao(), QStringLiteral("OK"), 0, clRed, 0, 0);
  return r;
}

// Withdraws the dispatch document of a sale if nothing of it was delivered, and makes the sale
// free to be dispatched again. The document is found by its placa, which holds the sale number;
// one in custody carries its own number there and is therefore not found or removed.
void RetiraExpedicaoPendente(const SessaoCaixa& Sessao, const QString& Empresa, const QString& NumeroVenda) {
  if (NumeroVenda.isEmpty()) return;
  // Both reads lock: a delivery another workstation is confirming on these
  // lines is waited for and seen, and then the dispatch is not thrown away.
  ExecutaLancamento(
      [&] {
        // The sale held before the document and its lines, as the closing, the
        // effecting of serials and the deletion of the sale hold it: they wait
        // for each other, never in a cycle.
        vendaGuardada(Sessao.Rede, Empresa, NumeroVenda);
        const QVariant doc = Valor(Sessao.Rede,
                                   QStringLiteral("select numero from venda where empresa=:e and placa=:p and tipo='E' "
                                                  "limit 0,1 for update"),
                                   {{"e", Empresa}, {"p", NumeroVenda}});
        if (doc.isNull()) return;
        const double entregue =
            Valor(Sessao.Rede,
                  QStringLiteral("select coalesce(sum(lucropresumido),0) from vendadet where numero=:n and empresa=:e "
                                 "for update"),
                  {{"n", doc}, {"e", Empresa}})
                .toDouble();
        // Any quantity delivered keeps the whole document. With two lines at 0 and 2 delivered,
        // the sum is 2 and neither line is deleted.
        if (entregue != 0) return;
        const ParametrosSql p = {{QStringLiteral("n"), doc}, {QStringLiteral("e"), Empresa}};
        // The lines and the dependent data go before the header, all in the same posting, so a
        // failure halfway cannot leave a header without its lines or the reverse.
        ExecutaSqlLancamento(QStringLiteral("delete from vendadet where tipo='E' and numero=:n and empresa=:e"), p,
                             Sessao.Rede);
        ExcluiDadosDaNotaDoMovimento(Sessao.Rede, QStringLiteral("venda"), Empresa, doc.toString());
        ExecutaSqlLancamento(QStringLiteral("delete from venda where tipo='E' and numero=:n and empresa=:e"), p,
                             Sessao.Rede);
        // With placa equal to its own numero again, the sale no longer points at the deleted
        // document.
        ExecutaSqlLancamento(
            QStringLiteral("update venda set placa=numero where numero=:n and empresa=:e and tipo='1'"),
            {{QStringLiteral("n"), NumeroVenda}, {QStringLiteral("e"), Empresa}}, Sessao.Rede);
        GravaLog(AutorLogDaSessao(Sessao), QStringLiteral("Expedição"),
                 QStringLiteral("Desistência de Expedição da Nota de Venda ") + NumeroVenda);
      },
      Sessao.Rede);
}

// The lines have to be read before the tables are emptied, since the company of the document is
// taken from the first of them. The work tables are cleared even when the document stays stored
// because something of it had been delivered.
void AbandonaExpedicao(TExpedicaoEmCurso& Exp) {
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  if (!itens.isEmpty()) RetiraExpedicaoPendente(Exp.Sessao, itens.first().Empresa, Exp.NumeroVenda);
  ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
  LimpaItensExpedicao();
}

void LimpaCabecalhoExpedicao() {
  // The header work table lives with the item work table (local, shared in cloud mode).
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaBalcaoMaquina + QStringLiteral(" set vendedor='',cliente=''"));
}

// ---- Serials

QString TabelaSeriaisExpedicao() { return TabelaSeriaisCaixa(SessaoCaixaDoPrograma()); }
TZConnection* ConexaoSeriaisExpedicao() { return ConexaoSeriaisCaixa(SessaoCaixaDoPrograma()); }

// Loads the serials already recorded for this product in the sale, marked '*' so that they count
// against the quantity but are neither posted again nor deletable here. In this table
// codigofornecedor holds the serial itself. Rows are only added, so the table must be empty
// beforehand or the same serials would be counted twice.
void AbreSeriaisExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item) {
  TZQuery v(Exp.Sessao.Rede);
  Abre(v, QStringLiteral("select codigo,codigobarra,numero from serievn where empresa=:e and numero=:n and codigo=:c"),
       {{"e", Item.Empresa}, {"n", Exp.NumeroVenda}, {"c", Item.Codigo}});
  for (v.First(); !v.Eof(); v.Next())
    Executa(ConexaoSeriaisExpedicao(),
            QStringLiteral("insert into ") + TabelaSeriaisExpedicao() +
                QStringLiteral(" (Numero,Empresa,codigo,lancado,codigofornecedor) values (:n,:e,:c,'*',:s)"),
            {{"n", Txt(v, "numero")}, {"e", Item.Empresa}, {"c", Txt(v, "codigo")}, {"s", Txt(v, "codigobarra")}});
}

// An empty or null lancado means typed here and not yet posted. The count is not split by product,
// so it is right only while the table holds the serials of a single product.
int ContaSeriaisExpedicao(bool SoNaoLancados) {
  return Valor(ConexaoSeriaisExpedicao(),
               QStringLiteral("select count(*) from ") + TabelaSeriaisExpedicao() +
                   (SoNaoLancados ? QStringLiteral(" where lancado is null or lancado=''") : QString()),
               {})
      .toInt();
}

namespace {

// The dispatch lines of Item's product (exchanges apart) and their quantity:
// the serials the sale recorded for the product name no line, so a product
// sold in several lines holds them against all of its lines together.
struct LinhasDoProduto {
  double Qtde = 0;
  QList<qint64> Linhas;  // vendadet recnos, in order
};

LinhasDoProduto linhasDoProduto(const ItemExpedicao& Item) {
  LinhasDoProduto r;
  const auto chave = [](const QString& t) { return t.trimmed().toUpper(); };
  for (const ItemExpedicao& i : LeItensExpedicao()) {
    if (i.Troca() || chave(i.Codigo) != chave(Item.Codigo) || chave(i.Empresa) != chave(Item.Empresa)) continue;
    r.Qtde += i.Qtde;
    if (i.Linha != 0) r.Linhas << i.Linha;
  }
  // With no usable line number among the matches, the item passed in stands for the product on its
  // own, with its own quantity. This also serves an exchange line, which the loop leaves out.
  if (r.Linhas.isEmpty()) {
    r.Qtde = Item.Qtde;
    if (Item.Linha != 0) r.Linhas << Item.Linha;
  }
  // The posting locks these lines one by one. Ascending order makes two workstations working on
  // the same product wait for each other and not block each other crosswise.
  std::sort(r.Linhas.begin(), r.Linhas.end());
  return r;
}

// What still has room, and the maximum that gives it: the line's own quantity
// less what it has and the serials typed, or the product's in the dispatch
// less every serial of it sold with the sale and typed.
std::pair<double, double> espacoSerial(const ItemExpedicao& Item) {
  // Take a product sold in lines of 3 and 2, with 3 serials already sold and 1 typed on the first
  // line. The line has room for 3 - 0 - 1 = 2, the product for 5 - 4 = 1, so the result is room 1
  // with maximum 5. The tighter limit wins, and on a tie the line's own is reported.
  const double digitados = ContaSeriaisExpedicao(true);
  const double daLinha = Item.Qtde - Item.Altura - digitados;
  const double total = linhasDoProduto(Item).Qtde;
  const double doProduto = total - ContaSeriaisExpedicao();
  return Menor(doProduto, daLinha) ? std::pair{doProduto, total} : std::pair{daLinha, Item.Qtde};
}

}  // namespace

double FaltaLancarSerial(const ItemExpedicao& Item) { return espacoSerial(Item).first; }

// Validates a typed serial and puts it in the work table; stock and sale change only in
// EfetivaSeriaisExpedicao. False means nothing was added: an empty text is refused silently, the
// other refusals are told.
bool DigitaSerialExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item, const QString& Serial,
                           const QString& EmpresaSerial) {
  const QString s = Serial.trimmed();
  if (s.isEmpty()) return false;
  const bool troca = Item.Troca();
  // An exchange brings a unit back, so neither the room left on the line nor the presence in stock
  // is asked of it. It still has to be known from the purchases.
  if (!troca) {
    const auto [falta, maximo] = espacoSerial(Item);
    if (!Menor(0, falta)) {
      MensagemExpedicao(13, Item.Descricao, Qtd(maximo));
      return false;
    }
  }
  const QList<std::pair<const char*, QVariant>> chave = {{"c", Item.Codigo}, {"s", s}};
  if (Valor(Exp.Sessao.Rede, QStringLiteral("select codigo from seriecp where codigo=:c and codigobarra=:s limit 0,1"),
            chave)
          .isNull()) {
    MensagemExpedicao(14, Item.Codigo, s);
    return false;
  }
  if (!troca && Valor(Exp.Sessao.Rede,
                      QStringLiteral("select codigo from serie where codigo=:c and codigobarra=:s limit 0,1"), chave)
                    .isNull()) {
    MensagemExpedicao(15, Item.Codigo, s);
    return false;
  }
  // The lookup ignores lancado, so a serial recorded with the sale earlier is refused in the same
  // way as one typed twice.
  if (!Valor(ConexaoSeriaisExpedicao(),
             QStringLiteral("select codigo from ") + TabelaSeriaisExpedicao() +
                 QStringLiteral(" where codigo=:c and codigofornecedor=:s limit 0,1"),
             chave)
           .isNull()) {
    MensagemExpedicao(16);
    return false;
  }
  // An exchange's serial is recorded against the exchange document of the sale:
  // its return (kind 7), never the dispatch note that carries the same sale
  // number; of two returns, the latest.
  QString numero = Exp.NumeroVenda;
  if (troca)
    numero = Valor(Exp.Sessao.Rede,
                   QStringLiteral("select numero from venda where placa=:p and empresa=:e and tipo='7' "
                                  "order by recno desc limit 0,1"),
                   {{"p", Exp.NumeroVenda}, {"e", Exp.EmpresaEmVigor}})
                 .toString();
  Executa(ConexaoSeriaisExpedicao(),
          QStringLiteral("insert into ") + TabelaSeriaisExpedicao() +
              QStringLiteral(" (codigofornecedor,codigo,empresa,lancado,numero) values (:s,:c,:e,'',:n)"),
          {{"s", s}, {"c", Item.Codigo}, {"e", EmpresaSerial}, {"n", numero}});
  return true;
}

// Posts the serials typed, all of them or none. A number starting with "DV" means a unit coming
// back; anything else leaves the stock for the sale. False leaves the work table and the line
// untouched, so the operator can correct the list and try again.
bool EfetivaSeriaisExpedicao(const TExpedicaoEmCurso& Exp, const ItemExpedicao& Item) {
  if (ContaSeriaisExpedicao() == 0) {
    MensagemExpedicao(20);
    return false;
  }
  struct Serial {
    QString Numero, Empresa, Codigo, Codigo_barra;
  };
  QList<Serial> seriais;
  TZQuery t(ConexaoSeriaisExpedicao());
  // Only the typed rows are taken, since posting the '*' ones would take the same unit out of
  // stock twice. The fixed order also makes two postings reach shared serials in the same
  // sequence.
  AbreConsulta(&t, ConexaoSeriaisExpedicao(),
               QStringLiteral("select * from ") + TabelaSeriaisExpedicao() +
                   QStringLiteral(" where lancado is null or lancado='' order by codigofornecedor"));
  for (t.First(); !t.Eof(); t.Next())
    seriais << Serial{Txt(t, "numero"), Txt(t, "empresa"), Txt(t, "codigo"), Txt(t, "codigofornecedor")};
  // A serial another workstation took out of the stock meanwhile stops the
  // whole posting: told (15) after it is undone, the serials typed kept.
  try {
    ExecutaLancamento(
        [&] {
          if (nomeiaVenda(Exp.NumeroVenda, Exp.NumeroExpedicao) &&
              !vendaGuardada(Exp.Sessao.Rede, Exp.EmpresaDoc(), Exp.NumeroVenda))
            throw ERecusaLancamento(TextoExpedicao(35, Exp.NumeroVenda, Exp.NumeroExpedicao));
          // The line held, then the serials its sale already took counted as
          // stored now: another workstation that effected serials on this line
          // since they were loaded here (or is effecting them, which is waited
          // for) may leave no room for these.
          if (!Item.Troca()) {
            // Every line of the product: the serials sold name none of them.
            const LinhasDoProduto produto = linhasDoProduto(Item);
            for (const qint64 l : produto.Linhas)
              Valor(Exp.Sessao.Rede, QStringLiteral("select recno from vendadet where recno=:r for update"), {{"r", l}});
            // Returns do not use up quantity of the sale, so they are left out of the comparison
            // with the maximum.
            qsizetype novos = 0;
            for (const Serial& s : seriais)
              if (!s.Numero.startsWith(QLatin1String("DV"))) ++novos;
            // The share lock makes this read the rows as committed now, and not as the
            // transaction's snapshot saw them. That is why it comes after the lines are locked:
            // once the wait is over, the serials of the other workstation are counted.
            const double vendidos =
                Valor(Exp.Sessao.Rede,
                      QStringLiteral("select count(*) from serievn where empresa=:e and numero=:n and codigo=:c "
                                     "lock in share mode"),
                      {{"e", Item.Empresa}, {"n", Exp.NumeroVenda}, {"c", Item.Codigo}})
                    .toDouble();
            // With 5 units in the dispatch and 3 serials sold, 2 new ones pass because 5 is not
            // less than 5, while 3 new ones would make 6 and stop the posting.
            if (novos > 0 && Menor(produto.Qtde, vendidos + double(novos)))
              throw ERecusaLancamento(TextoExpedicao(34, Item.Descricao, Qtd(produto.Qtde)));
          }
          for (const Serial& s : seriais) {
            const ParametrosSql p = {{QStringLiteral("n"), s.Numero},
                                     {QStringLiteral("e"), s.Empresa},
                                     {QStringLiteral("c"), s.Codigo},
                                     {QStringLiteral("s"), s.Codigo_barra}};
            if (!s.Numero.startsWith(QLatin1String("DV"))) {
              // The delete is also the test: no row removed means the serial is not in this
              // company's stock, and nothing is posted. Checking first and deleting afterwards
              // would leave a gap for another workstation.
              if (ExecutaSqlLancamentoContando(
                      QStringLiteral("delete from serie where codigo=:c and codigobarra=:s and empresa=:e"),
                      {{QStringLiteral("e"), s.Empresa},
                       {QStringLiteral("c"), s.Codigo},
                       {QStringLiteral("s"), s.Codigo_barra}},
                      Exp.Sessao.Rede) == 0)
                throw ERecusaLancamento(TextoExpedicao(15, s.Codigo, s.Codigo_barra));
              ExecutaSqlLancamento(
                  QStringLiteral("insert into serievn (Numero,Empresa,codigo,codigobarra) values (:n,:e,:c,:s)"), p,
                  Exp.Sessao.Rede);
            } else {
              // A serial given back goes into the stock once: one already there
              // (given back at another workstation meanwhile, or being given
              // back, which is waited for) stops the whole posting, where it
              // stood twice in the stock and in the purchases.
              if (ExecutaSqlLancamentoContando(
                      QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) select :e,:s,:c,:n "
                                     "from dual where not exists (select recno from serie where empresa=:e2 and "
                                     "codigo=:c2 and codigobarra=:s2)"),
                      {{QStringLiteral("e"), s.Empresa},
                       {QStringLiteral("s"), s.Codigo_barra},
                       {QStringLiteral("c"), s.Codigo},
                       {QStringLiteral("n"), s.Numero},
                       {QStringLiteral("e2"), s.Empresa},
                       {QStringLiteral("c2"), s.Codigo},
                       {QStringLiteral("s2"), s.Codigo_barra}},
                      Exp.Sessao.Rede) == 0)
                throw ERecusaLancamento(TextoExpedicao(33, s.Codigo, s.Codigo_barra));
              ExecutaSqlLancamento(
                  QStringLiteral("insert into seriecp (Numero,Empresa,codigo,codigobarra) values (:n,:e,:c,:s)"), p,
                  Exp.Sessao.Rede);
            }
          }
        },
        Exp.Sessao.Rede);
  } catch (const ERecusaLancamento& e) {
    // Only refusals are turned into a message here; a database error goes on to the caller. By
    // this point the posting has ended, so no lock is held while the box is open.
    MostraMensagem(e.mensagem(), atencaoExpedicao(), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  // Each serial effected checks the line off by one (not a check of this visit).
  // The line becomes "OK" once complete; short of that its mark stays as it is.
  ItemExpedicao i = LeItemExpedicao(Item.Recno);
  // The line is read again so that the count is added to its present value. With 3 sold, 1
  // delivered and 2 serials effected, Altura becomes 3 and the line is marked OK. It is the
  // closing that later stores this quantity on the network.
  i.Altura += seriais.size();
  if (i.Completo())
    Executa(ConexaoItensExpedicao(),
            QStringLiteral("update ") + TabelaItensExpedicao() + QStringLiteral(" set altura=:a,checado='OK' where recno=:r"),
            {{"a", i.Altura}, {"r", i.Recno}});
  else
    Executa(ConexaoItensExpedicao(),
            QStringLiteral("update ") + TabelaItensExpedicao() + QStringLiteral(" set altura=:a where recno=:r"),
            {{"a", i.Altura}, {"r", i.Recno}});
  // Cleared only after the posting and the line update, because until then these rows are the only
  // record of what was typed.
  ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
  return true;
}

// A serial marked '*' belongs to the stored sale and is refused. A serial not in the table reads
// as an empty mark, so the question is still asked and the delete then finds no row. True means
// the operator agreed, not that a row was removed.
bool ExcluiSerialExpedicao(const QString& Serial) {
  const QString lancado = Valor(ConexaoSeriaisExpedicao(),
                                QStringLiteral("select lancado from ") + TabelaSeriaisExpedicao() +
                                    QStringLiteral(" where codigofornecedor=:s limit 0,1"),
                                {{"s", Serial}})
                              .toString();
  if (lancado == u"*") {
    MensagemExpedicao(18);
    return false;
  }
  if (!MensagemExpedicao(19, Serial)) return false;
  Executa(ConexaoSeriaisExpedicao(),
          QStringLiteral("delete from ") + TabelaSeriaisExpedicao() + QStringLiteral(" where codigofornecedor=:s"),
          {{"s", Serial}});
  return true;
}

// The question is asked only when typed serials would be lost. Rows loaded from the sale are
// stored already, so a table holding just those is emptied without asking.
bool SaiSeriaisExpedicao() {
  if (ContaSeriaisExpedicao(true) > 0 && !MensagemExpedicao(17)) return false;
  ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
  return true;
}

// Rules run from weakest to strongest and each one overwrites the colours set before, so their
// order is the priority and moving a block changes the result. Colours are written blue, green,
// red: 0x0000FF is red, and 0xFFFF00 is cyan. The font flags are not reset by later rules.
CorLinhaExpedicao CorDaLinha(const ItemExpedicao& i, const QString& EmpresaEmVigor, bool Focada) {
  CorLinhaExpedicao c;
  const auto removido = [&] {
    c.Letra = 0x0000FF;
    c.Fundo = 0xFFFFFF;
    c.Negrito = c.Italico = c.Riscado = true;
  };
  const QString imprimiu = i.Imprimiu.trimmed();
  if (imprimiu == u"E") removido();
  if (i.Troca()) {
    c.Letra = 0x000000;
    c.Fundo = 0xFFFF00;
  }
  if (i.Checado.trimmed() == u"OK") {
    c.Letra = 0xFFFFFF;
    c.Fundo = 0x008000;
  }
  // An imprimiu of "*" keeps a line out of this rule and the next one, as it has colours of its
  // own further down.
  if (imprimiu != u"*" && i.TipoProduto.trimmed() == u"S") {
    c.Letra = 0xFFFFFF;
    c.Fundo = 0xFF8A8A;  // RGB 138,138,255
  }
  if (imprimiu != u"*" && !i.Empresa.trimmed().isEmpty() && i.Empresa.trimmed() != EmpresaEmVigor.trimmed()) {
    c.Letra = 0xFFFFFF;
    c.Fundo = 0x007CF9;  // RGB 249,124,0
  }
  if (imprimiu == u"*") {
    c.Letra = 0xFF0000;
    c.Fundo = 0xFFFFFF;
    c.Italico = true;
  }
  // Applied again because the rules in between may have repainted the line: a removed line that
  // was also checked would otherwise show green.
  if (imprimiu == u"E") removido();
  if (i.Tipo.trimmed() == u"D") {
    c.Letra = 0x000000;
    c.Fundo = 0xFFFF00;
  }
  // Focus replaces only the colours. A removed line under the cursor turns black on yellow but
  // stays bold, italic and struck through, so its state can still be seen.
  if (Focada) {
    c.Letra = 0x000000;
    c.Fundo = 0x00FFFF;
  }
  return c;
}
