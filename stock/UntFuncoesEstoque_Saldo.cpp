// Balances by movement type, batches, grid combinations, serial numbers and the
// balance checks of a sale.
#include <QMap>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

const QString& atencao() {
  static const QString s = QStringLiteral("Atenção");
  return s;
}

// Shows a message box and drops the answer, so a question whose answer matters has to call
// MostraMensagem itself, as TestaSaldoVenda does before a recount. Red and "OK" are the defaults;
// a notice that refuses nothing passes clYellow.
void mensagem(const QString& texto, const QString& titulo, const QString& tipo = QStringLiteral("OK"),
              TColor cor = clRed) {
  MostraMensagem(texto, titulo, tipo, 0, cor, 0, 0);
}

// The type is compared whole and without regard to case. An empty type is not a service, so a
// product with no type set has its balance checked like goods.
bool servico(const QString& tipoProduto) {
  return tipoProduto.compare(QStringLiteral("Serviço"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The codes are parted by a comma alone. TestaSaldoVenda splits on it and compares each piece
// whole, so a space put after a comma would become part of the code and that fee would no longer
// match.
const QString& CodigosTaxaServico() {
  static const QString s = QStringLiteral("REPIQUE,TXSERVICO,COUVERT");
  return s;
}

// Turns a movement type and an operation into the sign applied to the balance, empty meaning that
// nothing moves. An exit type with no operation gives "-", and with "excluir" gives "+", since
// undoing an exit brings the goods back; entry types mirror this. Any other operation is returned
// in lower case and overrides the type's own sign. TiposSemEstoque is tested first, so a type
// listed there moves nothing whatever the operation says.
QString DirecaoMovimento(const QString& Tipo, const QString& Operacao) {
  const QString op = Operacao.toLower();
  if (!Tipo.isEmpty() && TiposSemEstoque.contains(Tipo)) return QString();
  if (!Tipo.isEmpty() && TiposSaidaEstoque.contains(Tipo)) {
    if (op.isEmpty()) return QStringLiteral("-");
    if (op == QLatin1String("excluir")) return QStringLiteral("+");
    return op;
  }
  if (!Tipo.isEmpty() && TiposEntradaEstoque.contains(Tipo)) {
    if (op.isEmpty()) return QStringLiteral("+");
    if (op == QLatin1String("excluir")) return QStringLiteral("-");
    return op;
  }
  // Reached with an empty type or one in none of the lists: the operation alone decides, and no
  // operation means no movement.
  return op;
}

// Posts one quantity on one stock row. With a Recno the row is updated straight away and its
// product type is not read; without one the row is looked up by Campo and Codigo within the
// company, and a missing product or a service is left alone without a message. The update is
// relative to the stored balance, so postings from several workstations add up instead of
// overwriting each other. An exit type with no operation and Qtde 2 gives saldo=saldo-2, and with
// "excluir" saldo=saldo+2.
void MovimentaSaldoEstoque(const QString& Recno, const QString& Empresa, const QString& Campo, const QString& Codigo,
                           double Qtde, const QString& Tipo, const QString& Operacao) {
  const QString direcao = DirecaoMovimento(Tipo, Operacao);
  // Whatever is not "+" subtracts here, so the test for an empty direction has to come before this
  // is used: without it a type that moves no stock would be taken out of the balance.
  const auto comando = [&](const QString& recno) -> QString {
    return QStringLiteral("update estoque force index (primary) set saldo=saldo") + (direcao == QLatin1String("+") ? u'+' : u'-') + n(Qtde) +
           QStringLiteral(",atualizadodatahora=now() where recno=") + q(recno);
  };
  if (!direcao.isEmpty()) {
    if (!Recno.isEmpty()) {
      ExecutaSql(comando(Recno), rede(), true);
    } else {
      const Registro p =
          registro(QStringLiteral("select recno,tipoproduto from estoque where ") + NomeSqlSeguro(Campo) + u'=' +
                   q(Codigo) + QStringLiteral(" and Empresa=") + q(Empresa));
      if (!p.vazio() && p[QStringLiteral("tipoproduto")] != QStringLiteral("Serviço"))
        ExecutaSql(comando(p[QStringLiteral("recno")]), rede(), false);
    }
  }
  // Stands outside the direction test, so an "H" movement has the reservations worked out again
  // even when this call moved no balance.
  if (Tipo == QLatin1String("H")) RecalculaReservado();
}

// Posts many rows with a single statement, the sign coming from the type alone. Rows are named by
// recno and their product type is not looked at, so leaving services out is up to the caller. For
// an exit of {7:1, 3:2, 7:4} the statement takes 2 from row 3 and 5 from row 7. With no direction
// or no quantities it returns before anything is sent.
void MovimentaSaldosEstoque(const QList<QPair<qint64, double>>& Quantidades, const QString& Tipo) {
  const QString direcao = DirecaoMovimento(Tipo, QString());
  if (direcao.isEmpty() || Quantidades.isEmpty()) return;
  // One quantity per row, the rows in ascending recno and by the key only (a
  // scan would lock the rows of every other posting): the statement locks them
  // in that order.
  QMap<qint64, double> porRecno;
  // Repeated rows must be summed before the SQL is built: a CASE stops at the first WHEN that
  // matches, so a second entry for the same recno would be lost. A key not seen yet starts at zero
  // in the map.
  for (const auto& [recno, qtde] : Quantidades) porRecno[recno] += qtde;
  ParametrosSql p;
  QString caso = QStringLiteral("case recno");
  QStringList chaves;
  int k = 0;
  for (auto i = porRecno.cbegin(); i != porRecno.cend(); ++i, ++k) {
    // The key is bound twice for each row, once for the CASE and once for the IN list, and both
    // lists must name the same rows. The CASE has no ELSE, so a row present only in the IN list
    // would get a null quantity and its balance would become null.
    caso += QStringLiteral(" when :r%1 then :q%1").arg(k);
    chaves << QStringLiteral(":k%1").arg(k);
    p.append({QStringLiteral("r%1").arg(k), i.key()});
    p.append({QStringLiteral("q%1").arg(k), QVariant(NumeroSql(i.value()).toDouble())});
    p.append({QStringLiteral("k%1").arg(k), i.key()});
  }
  ExecutaSqlLancamento(QStringLiteral("update estoque force index (primary) set saldo=saldo") + (direcao == QLatin1String("+") ? u'+' : u'-') +
                           caso + QStringLiteral(" end,atualizadodatahora=now() where recno in (") + chaves.join(u',') +
                           QStringLiteral(") order by recno"),
                       p, rede());
  if (Tipo == QLatin1String("H")) RecalculaReservado();
}

// Moves the balance of one batch and returns true only when the update was sent. A rental, an
// empty validade table or a blank batch gives false quietly; a batch that is named but not found
// gives false with a message. An operation other than "+" or "-" writes the balance back unchanged
// and still returns true.
bool AtualizaSaldoValidade(const QString& Operacao, const QString& Empresa, const QString& Codigo, const QString& Lote,
                           const QString&, const QString& TipoNome, double Qtde) {
  if (TipoNome == QStringLiteral("Locação")) return false;
  // Must come before the lookup: where no batches are kept at all, an item that carries a batch
  // text would otherwise raise the not-found message below.
  if (!temLinhas(QStringLiteral("validade"))) return false;
  if (Lote.trimmed().isEmpty()) return false;
  const QString recno = valor(QStringLiteral("select recno,saldo from validade where Empresa=") + q(Empresa) +
                              QStringLiteral(" and Codigo=") + q(Codigo) + QStringLiteral(" and Lote=") + q(Lote));
  if (recno.isEmpty()) {
    mensagem(apelido() + QStringLiteral(" não foi encontrado o registro de validade para [") + Empresa + u',' + Codigo +
                 u',' + Lote + QStringLiteral("] !!!"),
             atencao());
    return false;
  }
  QString saldo = QStringLiteral("Saldo");
  if (Operacao == QLatin1String("+")) saldo = QStringLiteral("Saldo+") + n(Qtde);
  else if (Operacao == QLatin1String("-")) saldo = QStringLiteral("Saldo-") + n(Qtde);
  // The new balance is an expression on the stored column, not a figure worked out here, so a
  // movement written by another workstation since the lookup is kept.
  ExecutaSql(QStringLiteral("update validade set Saldo=") + saldo + QStringLiteral(" where recno=") + q(recno), rede(),
             true);
  return true;
}

namespace {

// The balance of a grid combination read on the connection (the program's when null).
double saldoGrade(TZConnection* Conexao, const QString& IdGrade) {
  const QString id = q(IdGrade);
  // Rows of type 'Z' count as entries only once the produtos row they point to has a
  // dataconclusao; the second branch takes the types EntradaDaGrade accepts. The join has to be a
  // left one, because rows of that second branch may have no produtos row and an inner join would
  // drop them.
  const double entradas = numeroDaConsulta(
      QStringLiteral("select sum(grademovimento.qtde) from grademovimento left join produtos on "
                     "produtos.recno=grademovimento.id_vendadet and grademovimento.tabela='produtos' where "
                     "(produtos.dataconclusao is not null and "
                     "grademovimento.tipo='Z' and grademovimento.tipo<>3 and grademovimento.id_grade=") +
          id +
          QStringLiteral(")or (grademovimento.tipo<>3 and ") +
          gradelinha::EntradaDaGrade(QStringLiteral("grademovimento.tipo")) +
          QStringLiteral(" and grademovimento.id_grade=") + id + u')',
      Conexao);
  const double saidas = numeroDaConsulta(QStringLiteral("select sum(qtde) from grademovimento where tipo<>3 and ") +
                                             gradelinha::SaidaDaGrade(QStringLiteral("tipo")) +
                                             QStringLiteral(" and id_grade=") + id,
                                         Conexao);
  // Each sum is rounded to a whole number before the subtraction, so the result is always whole
  // and free of the residue of adding doubles: 4,9999999 in and 2,0000001 out give 5 - 2 = 3.
  return double(qRound64(entradas) - qRound64(saidas));
}

// Gives this workstation's waiting grid rows to the item just written. It has to run after the
// item has its recno and before the next item's grid row is stored, because every waiting row of
// the machine is moved, not just the latest. A blank recno leaves the rows waiting.
// CondicaoItemCaixa adds its own parameters to p, next to :recno.
void ligaGradeAoItem(TZConnection* Conexao, const QString& Maquina, const QString& RecnoItem) {
  if (RecnoItem.trimmed().isEmpty()) return;
  ParametrosSql p{{QStringLiteral("recno"), RecnoItem.trimmed()}};
  ExecutaSqlLancamento(QStringLiteral("update grademovimento set id_vendadet=:recno where ") +
                           gradelinha::CondicaoItemCaixa(Maquina, gradelinha::Pendente(), p),
                       p, Conexao);
}

// Deletes the grid rows of this workstation that still wait for an item. Rows already tied to an
// item carry that item's recno instead of the mark, so they stay.
void descartaGradePendente(TZConnection* Conexao, const QString& Maquina) {
  ParametrosSql p;
  ExecutaSqlLancamento(QStringLiteral("delete from grademovimento where ") +
                           gradelinha::CondicaoItemCaixa(Maquina, gradelinha::Pendente(), p),
                       p, Conexao);
}

}  // namespace

// A plain read without a lock: another till may change the result at once. GravaGradeMovimento
// therefore reads the balance again under the cell's lock before it stores a movement.
double SaldoGrade(const QString& IdGrade) { return saldoGrade(nullptr, IdGrade); }

QString IdGradePendente() { return gradelinha::Pendente(); }

// This overload and the next differ only in the session they accept; the work needs nothing from
// it but the connection and the workstation's name.
void LigaGradeAoItem(const SessaoPrograma& Sessao, const QString& RecnoItem) {
  ligaGradeAoItem(Sessao.Rede, Sessao.Maquina, RecnoItem);
}
void LigaGradeAoItem(const SessaoCaixa& Sessao, const QString& RecnoItem) {
  ligaGradeAoItem(Sessao.Rede, Sessao.Maquina, RecnoItem);
}

// Tells whether an item in the till has grid rows of this workstation. A blank recno is answered
// without a query, and one row is enough to know, hence the limit.
bool TemGradeItemCaixa(const SessaoCaixa& Sessao, const QString& RecnoItem) {
  if (RecnoItem.trimmed().isEmpty()) return false;
  ParametrosSql p;
  return !registros(QStringLiteral("select recno from grademovimento where ") +
                        gradelinha::CondicaoItemCaixa(Sessao.Maquina, RecnoItem, p) + QStringLiteral(" limit 1"),
                    p, Sessao.Rede)
              .isEmpty();
}

// Removes the grid rows of one till item. A cell's balance is the sum of its movements, so
// deleting an exit gives the quantity back to the cell and no other update is needed.
void ExcluiGradeItemCaixa(const SessaoCaixa& Sessao, const QString& RecnoItem) {
  if (RecnoItem.trimmed().isEmpty()) return;
  ParametrosSql p;
  ExecutaSqlLancamento(QStringLiteral("delete from grademovimento where ") +
                           gradelinha::CondicaoItemCaixa(Sessao.Maquina, RecnoItem, p),
                       p, Sessao.Rede);
}

// Clears the grid rows that CondicaoEstacao selects for this workstation. The condition is built
// once and serves both the read and the delete with the same parameters, so p must not change
// between them. A blank workstation name ends the call before a condition is made, as there would
// be no station to limit the delete to.
void ExcluiGradesEmCurso(const SessaoCaixa& Sessao) {
  if (Sessao.Maquina.trimmed().isEmpty()) return;
  ParametrosSql p;
  // Read first: a sale without grid items (most of them) writes nothing here,
  // no commit of its own after the sale's.
  const QString condicao = gradelinha::CondicaoEstacao(Sessao.Maquina, p);
  if (registros(QStringLiteral("select recno from grademovimento where ") + condicao + QStringLiteral(" limit 1"), p,
                Sessao.Rede)
          .isEmpty())
    return;
  ExecutaSqlLancamento(QStringLiteral("delete from grademovimento where ") + condicao, p, Sessao.Rede);
}

void DescartaGradePendente(const SessaoPrograma& Sessao) { descartaGradePendente(Sessao.Rede, Sessao.Maquina); }
void DescartaGradePendente(const SessaoCaixa& Sessao) { descartaGradePendente(Sessao.Rede, Sessao.Maquina); }

// Form for callers that expect the chosen product in the global CodigoProdutoEscolhido. The global
// changes only on success; after a refusal or an unknown cell it keeps its earlier value, so the
// result has to be tested before it is read.
bool GravaGradeMovimento(const QString& CodigoGrade, const QString& Empresa, double Qtde, const QString& Origem) {
  const std::optional<QString> codigo = GravaGradeMovimentoProduto(CodigoGrade, Empresa, Qtde, Origem);
  if (codigo) CodigoProdutoEscolhido = *codigo;
  return codigo.has_value();
}

// Runs the full form with a session built from the program's globals. It hands the product code
// back instead of storing it, so CodigoProdutoEscolhido is left as it was.
std::optional<QString> GravaGradeMovimentoProduto(const QString& CodigoGrade, const QString& Empresa, double Qtde,
                                                  const QString& Origem) {
  return GravaGradeMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), CodigoGrade, Empresa, Qtde, Origem);
}

// Finds the cell by its code and company, checks the balance when the configuration asks for it,
// and returns the product's code. Origins "caixa" and "troca" also store a movement; any other
// origin only checks. An unknown cell gives nullopt with no message, a refusal gives nullopt after
// its message. RecnoSubstituido names the till item this one replaces, whose own exits must not
// count against it.
std::optional<QString> GravaGradeMovimento(const SessaoCaixa& S, const QString& CodigoGrade, const QString& Empresa,
                                           double Qtde, const QString& Origem, const QString& RecnoSubstituido) {
  const Registro g = registro(
      QStringLiteral(" select grade.recno,id_estoque,id_GradeDesc1,id_GradeDesc2 from grade inner join estoque on "
                     "grade.id_estoque=estoque.recno where grade.codigofornecedor=") +
          q(CodigoGrade) + QStringLiteral(" and  estoque.empresa=") + q(Empresa),
      S.Rede);
  if (g.vazio()) return std::nullopt;
  // Shows the refusal and returns nullopt, so that both places that refuse for lack of balance can
  // do so in one statement with the same text.
  const auto recusa = [&] {
    mensagem(S.Apelido() + QStringLiteral(", quantidade solicitada maior que a disponível !!!"),
             QStringLiteral("Atenção  !!!"));
    return std::nullopt;
  };
  // A return ("troca") brings the goods back into the cell: only what leaves it
  // is held against its balance (a cell sold out takes its goods back).
  const bool confere = Origem != QLatin1String("troca") && !S.Config.EstoqueNegativo;
  // Also serves as the flag for writing: while it is empty nothing will be stored, and the balance
  // is checked by a plain read instead of under the lock.
  QString tipo;
  if (Origem == QLatin1String("caixa")) tipo = QStringLiteral("1");
  else if (Origem == QLatin1String("troca")) tipo = QStringLiteral("7");
  // What writes a movement checks the balance once, under the cell's lock below.
  if (tipo.isEmpty() && confere && Qtde > saldoGrade(S.Rede, g[QStringLiteral("recno")])) return recusa();
  const QString codigo =
      valor(QStringLiteral("select codigo from estoque where recno=") + q(g[QStringLiteral("id_estoque")]), S.Rede);
  // A call that only checks ends here. No lock was taken, so its answer holds for the moment of
  // the read and reserves nothing.
  if (tipo.isEmpty()) return codigo;
  // The item is not written yet: the row waits under this workstation's mark and
  // takes the item's own work row once the item is in (LigaGradeAoItem). An exit
  // takes the cell for itself and checks its balance again as stored now: two
  // tills selling a cell's last unit give it once.
  // Every movement takes the cell's row first, so that a cell another
  // workstation deletes meanwhile (the product's grid made anew) is waited for
  // and found gone, where its movement was stored on no cell.
  bool celulaExcluida = false;
  // A refusal inside the posting is thrown, not returned: a plain return would end the lambda as
  // if the work were done, while the exception abandons it. The messages are shown in the catch,
  // so that no box waits for the user in the middle of the posting.
  try {
    ExecutaLancamento(
        [&] {
          // Set again at the start of the lambda, so that if it is run more than once a deleted
          // cell found in one run does not decide the message of a later one.
          celulaExcluida = false;
          const qint64 celula = g[QStringLiteral("recno")].toLongLong();
          if (registros(QStringLiteral("select recno from grade where recno=:grade for update"),
                        {{QStringLiteral("grade"), celula}}, S.Rede)
                  .isEmpty()) {
            celulaExcluida = true;
            throw ERecusaLancamento(QString());
          }
          if (confere) {
            // Read only after the cell's row is locked above. With one unit left and two tills
            // asking for it, the second waits at that lock, then reads 0 and is refused since 1 >
            // 0. Reading the balance before the lock would let both pass.
            double saldo = SaldoCelulaTravada(S.Rede, celula);
            // The exits of the row being replaced go once the row is through:
            // what they hold of this cell is the row's own.
            if (!RecnoSubstituido.trimmed().isEmpty()) {
              ParametrosSql p{{QStringLiteral("grade"), celula}};
              // The sum is limited to this cell and to exits of the replaced item: if that item
              // used another cell, nothing is added here. The coalesce turns the null that sum
              // gives over no rows into zero.
              const QList<Registro> l = registros(
                  QStringLiteral("select coalesce(sum(qtde),0) as qtde from grademovimento where id_grade=:grade and "
                                 "tipo<>3 and ") +
                      gradelinha::SaidaDaGrade(QStringLiteral("tipo")) + QStringLiteral(" and ") +
                      gradelinha::CondicaoItemCaixa(S.Maquina, RecnoSubstituido, p),
                  p, S.Rede);
              // With 5 units received and 3 held by the replaced item, the balance reads 2.
              // Changing the item to 4 units needs these 3 added back: 4 against 5 passes, where 4
              // against 2 would be refused.
              if (!l.isEmpty()) saldo += l.first().num(QStringLiteral("qtde"));
            }
            // Compared on the quantity's decimal places, so residue in a double does not refuse a
            // sale. Asking for exactly what is left passes.
            if (ComparaNasCasas(Qtde, saldo, CasasQuantidade) > 0)
              throw ERecusaLancamento(QStringLiteral(", quantidade solicitada maior que a disponível !!!"));
          }
          // The row is stored with the waiting mark as its item, and the workstation's name is
          // what later finds it. The caller has to follow with LigaGradeAoItem once the item is
          // written, or with DescartaGradePendente if it is given up; until then the movement
          // already counts in the cell.
          ExecutaSqlLancamento(
              QStringLiteral("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,"
                             "numero,maquina) values (:tabela,:id,:grade,:tipo,:qtde,:codigo,:empresa,'',"
                             ":maquina)"),
              {{QStringLiteral("tabela"), gradelinha::ItemCaixa()},
               {QStringLiteral("id"), gradelinha::Pendente()},
               {QStringLiteral("grade"), celula},
               {QStringLiteral("tipo"), tipo},
               {QStringLiteral("qtde"), Qtde},
               {QStringLiteral("codigo"), codigo},
               {QStringLiteral("empresa"), Empresa},
               {QStringLiteral("maquina"), S.Maquina}},
              S.Rede);
        },
        S.Rede);
  } catch (const ERecusaLancamento&) {
    // The same exception serves two refusals, and the flag tells them apart: lack of balance has
    // the common text, a deleted cell asks the user to choose the item again.
    if (!celulaExcluida) return recusa();
    mensagem(S.Apelido() + QStringLiteral(", a célula da grade [") + CodigoGrade +
                 QStringLiteral("] foi excluída em outra estação, escolha o item outra vez, nada foi gravado !!!"),
             QStringLiteral("Atenção  !!!"));
    return std::nullopt;
  }
  return codigo;
}

namespace {

// Puts a sold serial back in stock when its purchase is known and the stock
// does not hold it already (read under lock), and forgets the sale's serial
// row. A serial sold again after this sale (a return brought it back, another
// document took it out since) is that later document's: this row goes, the
// serial stays sold.
void devolveSerial(TZConnection* Conexao, const QString& Empresa, const QString& Serial, const QString& Codigo,
                   const QString& RecnoVenda) {
  // The later sale is looked for while this sale's row still exists, as its recno is the point of
  // comparison; the delete has to come last. The row goes in both cases, only the return to stock
  // depends on the answer. No transaction is opened here: the steps belong to the caller's posting
  // and stand or fall with it.
  if (!SerialVendidoDepois(Conexao, Empresa, Codigo, Serial, RecnoVenda))
    DevolveSerialAoEstoque(Conexao, Empresa, Codigo, Serial);
  ExecutaSqlLancamento(QStringLiteral("delete from serievn where recno=:r"), {{QStringLiteral("r"), RecnoVenda}},
                       Conexao);
}

}  // namespace

// Gives back every serial sold on a document. It opens no posting of its own, and the "for update"
// locks only hold within one, so the caller must have it open on the same connection, as
// EstornaSeriaisVenda does. The document's lines must still be in Tabela when this runs: a serial
// is taken only if such a line holds its product, so deleting the lines first would leave the
// serials sold.
void DevolveSeriaisVendidosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Tabela,
                                       const QString& Numero) {
  if (Tabela.trimmed().isEmpty() || Numero.trimmed().isEmpty()) return;
  // A table name cannot be bound as a parameter, so it goes into the text through NomeSqlSeguro,
  // while the values stay bound.
  const QString t = NomeSqlSeguro(Tabela);
  // Each serial row of the document once, whatever number of its lines hold
  // the product (two lines of it joined each serial twice, and it went back
  // to stock twice).
  const QList<Registro> seriais = registros(
      QStringLiteral("select serievn.codigo,serievn.codigobarra,serievn.recno from serievn where "
                     "serievn.empresa=:e and serievn.numero=:n and exists (select 1 from ") +
          t +
          QStringLiteral(" d where d.codigo=serievn.codigo and d.empresa=serievn.empresa and "
                         "d.numero=serievn.numero) order by serievn.recno for update"),
      {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}}, Conexao);
  for (const Registro& s : seriais)
    devolveSerial(Conexao, Empresa, s[QStringLiteral("codigobarra")], s[QStringLiteral("codigo")],
                  s[QStringLiteral("recno")]);
}

// With a table and a number, the whole document's serials go back and CodigoBarra is not looked
// at. Only when one of those is blank does the barcode alone decide, and then just one sale is
// undone. With neither, nothing happens.
void EstornaSeriaisVenda(const QString& Empresa, const QString&, const QString& CodigoBarra, const QString& Tabela,
                         const QString& Numero) {
  ExecutaLancamento([&] {
    if (!Tabela.trimmed().isEmpty() && !Numero.trimmed().isEmpty()) {
      DevolveSeriaisVendidosDoDocumento(rede(), Empresa, Tabela, Numero);
    } else if (!CodigoBarra.trimmed().isEmpty()) {
      // The serial's sale as it stands: the last one, a serial sold again
      // after a return keeping the earlier sale's row.
      const QList<Registro> s = registros(
          QStringLiteral("select recno,codigo from serievn where codigobarra=:b and empresa=:e order by recno desc "
                         "limit 0,1 for update"),
          {{QStringLiteral("b"), CodigoBarra}, {QStringLiteral("e"), Empresa}});
      if (!s.isEmpty())
        devolveSerial(rede(), Empresa, CodigoBarra, s.first()[QStringLiteral("codigo")],
                      s.first()[QStringLiteral("recno")]);
    }
  }, rede());
}

// Works out what undoing an item means, without touching the database: the company whose stock
// moves, the quantity and the sign. EmpresaBaixa wins over Empresa when filled. An exit item of 2
// with QtdeRelacionada 12 gives Qtde 24 and Sinal "+"; a related quantity of zero or less leaves
// Qtde at 2.
EstornoEstoqueItem EstornoDoItem(const QString& Tipo, const QString& Empresa, const QString& EmpresaBaixa,
                                 double Qtde, double QtdeRelacionada) {
  EstornoEstoqueItem e;
  e.Empresa = PrimeiroPreenchido(EmpresaBaixa, Empresa).trimmed();
  e.Qtde = QtdeRelacionada > 0 ? Qtde * QtdeRelacionada : Qtde;
  const QString tipo = Tipo.trimmed();
  // Only a type of a single character other than "R" gets a sign. For the others Sinal is not set
  // here, and the callers take an empty one to mean that no balance is to be moved.
  if (tipo.size() == 1 && tipo != QLatin1String("R")) {
    const QString d = DirecaoMovimento(tipo, QStringLiteral("excluir"));
    // DirecaoMovimento returns the operation itself for a type in none of its lists, which here
    // would be the word "excluir". The sign is later placed in SQL text, so nothing but "+" or "-"
    // may be stored in it.
    if (d == QLatin1String("+") || d == QLatin1String("-")) e.Sinal = d;
  }
  return e;
}

// Applies an EstornoDoItem result to the item's batch. The quantity is a bound value added to the
// balance, so a "-" is expressed by negating it: Sinal "-" with 5 adds -5. If several rows match
// the batch only the one with the lowest recno moves, otherwise the quantity would be counted once
// for each. A batch that no longer exists changes nothing and gives no message. With a null
// connection the program's is used.
void EstornaLoteDoItem(const EstornoEstoqueItem& Estorno, const QString& Codigo, const QString& Lote,
                       TZConnection* Conexao) {
  const QString lote = Lote.trimmed();
  if (lote.isEmpty() || Estorno.Sinal.isEmpty() || Estorno.Qtde == 0) return;
  ExecutaSqlLancamento(QStringLiteral("update validade set saldo=saldo+:q where empresa=:e and codigo=:c and lote=:l "
                                      "order by recno limit 1"),
                       {{QStringLiteral("q"), Estorno.Sinal == QLatin1String("-") ? -Estorno.Qtde : Estorno.Qtde},
                        {QStringLiteral("e"), Estorno.Empresa},
                        {QStringLiteral("c"), Codigo},
                        {QStringLiteral("l"), lote}},
                       Conexao ? Conexao : rede());
}

// Undoes what one sold item did, in one posting: its serials, then the product's balance, then the
// batch. The item's own row is locked but not changed, so the caller still has to delete it or
// mark it removed; otherwise a second call would move the balance again.
void EstornaItemVendido(const QString& Tabela, const QString& Recno) {
  ExecutaLancamento([&] {
    // The item held first, as the serial window holds it while it launches a
    // serial on it: one launched at another workstation meanwhile is waited
    // for and given back with the others, not deleted from the sale unseen.
    const QList<Registro> linhas =
        registros(QStringLiteral("select empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada,lote from ") +
                      NomeSqlSeguro(Tabela) + QStringLiteral(" where recno=:r for update"),
                  {{QStringLiteral("r"), Recno}});
    const Registro item = linhas.isEmpty() ? Registro() : linhas.first();
    // A removed item gave its stock and serials back when it was removed.
    if (item.vazio() || item[QStringLiteral("tipo")].trimmed() == QLatin1String("R")) return;
    // Serials are looked up under the company that sold. The balance may belong to another one,
    // empresabaixa, which EstornoDoItem settles further down.
    const QString empresa = item[QStringLiteral("empresa")], numero = item[QStringLiteral("numero")],
                  codigo = item[QStringLiteral("codigo")];
    // Each serial sold on the item back to stock once (not when the stock
    // holds it already), its sale row read under lock and forgotten.
    for (const Registro& s :
         registros(QStringLiteral("select recno,codigobarra from serievn where empresa=:e and numero=:n and codigo=:c "
                                  "order by recno for update"),
                   {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}}))
      devolveSerial(rede(), empresa, s[QStringLiteral("codigobarra")], codigo, s[QStringLiteral("recno")]);
    // The balance: what the posting moved, undone by a relative update.
    const EstornoEstoqueItem e =
        EstornoDoItem(item[QStringLiteral("tipo")], empresa, item[QStringLiteral("empresabaixa")],
                      item.num(QStringLiteral("qtde")), item.num(QStringLiteral("qtderelacionada")));
    // Placed after the serials on purpose: an item whose type moves no balance still has its
    // serials given back.
    if (e.Sinal.isEmpty() || e.Qtde == 0) return;
    // The row's product type is tested in the update itself, so a service keeps its balance
    // untouched. The "is null" part is needed because comparing null with <> is not true in SQL,
    // and products with no type would be skipped.
    ExecutaSql(QStringLiteral("update estoque set saldo=saldo") + e.Sinal + n(e.Qtde) +
                   QStringLiteral(",atualizadodatahora=now() where") + chaveProduto(codigo, e.Empresa) +
                   QStringLiteral(" and (tipoproduto<>'Serviço' or tipoproduto is null)"),
               rede(), true);
    // Uses the same result as the balance above, so batch and product move by the same quantity,
    // sign and company.
    EstornaLoteDoItem(e, codigo, item[QStringLiteral("lote")]);
  }, rede());
}

// True means the operation may go on. A product that is not found and a service both pass, as
// there is no balance to protect; a balance equal to the quantity passes too, since it ends at
// zero. Only a shortage shows a message and returns false.
bool TestaSaldoNegativo(const QString& Empresa, const QString& Codigo, double Qtde) {
  const Registro p =
      registro(QStringLiteral("select saldo,tipoproduto from estoque where") + chaveProduto(Codigo, Empresa));
  if (p.vazio() || servico(p[QStringLiteral("tipoproduto")])) return true;
  // Compared on the quantity's places: a balance of 0,3 covers three items of 0,1.
  if (ComparaNasCasas(p.num(QStringLiteral("saldo")), Qtde, CasasQuantidade) >= 0) return true;
  mensagem(apelido() + QStringLiteral(" não é possivel realizar essa operação pois o produto [") + Empresa + u' ' +
               Codigo + QStringLiteral("] ficará negativo !!!"),
           atencao());
  return false;
}

// The query has to return tipo, empresa, codigo and qtde. Items marked "R" are skipped, and the
// first shortage ends the loop, so the user sees one message and later items are not tested. A
// query with no rows gives true.
bool TestaSaldoItens(const QString& Sql) {
  for (const Registro& r : registros(Sql)) {
    if (r[QStringLiteral("tipo")] == QLatin1String("R")) continue;
    if (!TestaSaldoNegativo(r[QStringLiteral("empresa")], r[QStringLiteral("codigo")], r.num(QStringLiteral("qtde"))))
      return false;
  }
  return true;
}

// Decides whether an item may be sold. When EstoqueNegativo allows selling without balance, only
// the product's existence and its active mark are checked. Otherwise the balance has to cover
// Qtde, and on a shortage the user may have the product recounted before the final answer. Every
// refusal shows its own message here, so the caller need not add one.
bool TestaSaldoVenda(const QString& Recno, const QString& Empresa, const QString& Codigo, double Qtde, int) {
  // The fee products pass at once; a code passes only when it is one of them
  // whole (not when its letters merely occur in their names).
  if (CodigosTaxaServico().split(u',').contains(Codigo)) return true;
  // A filled Recno decides the row alone; Empresa and Codigo are used as the key only without it.
  // The text for the not-found message follows the same choice.
  const QString chave = Recno.isEmpty() ? QStringLiteral(" where") + chaveProduto(Codigo, Empresa)
                                        : QStringLiteral(" where recno=") + q(Recno);
  const QString textoChave = Recno.isEmpty() ? Empresa + u';' + Codigo : Recno;
  const double pedido = Qtde;
  const auto inativo = [&](const QString& empresa, const QString& codigo, const QString& titulo) {
    mensagem(apelido() + QStringLiteral(", ítem [") + empresa + u' ' + codigo +
                 QStringLiteral("] Inativo. Verifique no cadastro de estoque !!!"),
             titulo);
  };
  if (EstoqueNegativo) {
    Registro p = registro(QStringLiteral("select recno,codigo,empresa,ativo from estoque") + chave);
    if (p.vazio()) {
      // A code not found as the product's own is tried as the supplier's code within the same
      // company before the item is refused.
      p = registro(QStringLiteral("select recno,codigo,empresa,ativo from estoque where codigofornecedor=") +
                   q(Codigo) + QStringLiteral(" and empresa=") + q(Empresa));
      if (p.vazio()) {
        mensagem(apelido() + QStringLiteral(", ítem [ ") + Empresa + u' ' + Codigo +
                     QStringLiteral(" ] não encontrado na tabela de estoque, verifique !!!"),
                 QStringLiteral("Atenção (2)"), QStringLiteral("ERRO"));
        return false;
      }
      if (p[QStringLiteral("ativo")] == QLatin1String("N")) {
        inativo(Empresa, Codigo, atencao());
        return false;
      }
      return true;
    }
    // Only an explicit "N" blocks the sale; an empty mark counts as active.
    if (p[QStringLiteral("ativo")] == QLatin1String("N")) {
      inativo(p[QStringLiteral("empresa")], p[QStringLiteral("codigo")], QStringLiteral("Atenção (3)"));
      return false;
    }
    return true;
  }
  const QString colunas = QStringLiteral("select recno,tipoproduto,saldo,codigo,empresa,descricao,ativo from estoque");
  const Registro p = registro(colunas + chave);
  if (p.vazio()) {
    mensagem(apelido() + QStringLiteral(", ítem [ ") + textoChave +
                 QStringLiteral("] não encontrado na tabela de estoque, verifique !!!"),
             QStringLiteral("Atenção (1)"), QStringLiteral("ERRO"));
    return false;
  }
  const QString empresa = p[QStringLiteral("empresa")], codigo = p[QStringLiteral("codigo")];
  if (p[QStringLiteral("ativo")] == QLatin1String("N")) {
    inativo(empresa, codigo, atencao());
    return false;
  }
  // Comes after the active test, so an inactive service is refused while an active one sells
  // without a look at its balance.
  if (servico(p[QStringLiteral("tipoproduto")])) return true;
  // On the quantity's places: the units asked are a product in double (3 packs
  // of 0,1 kg are 0,30000000000000004), which a balance of 0,3 covers.
  if (ComparaNasCasas(pedido, p.num(QStringLiteral("saldo")), CasasQuantidade) <= 0) return true;
  mensagem(apelido() + QStringLiteral(", [") + p[QStringLiteral("descricao")] + QStringLiteral("] solicitado [ ") +
               numeroTexto(Qtde) + QStringLiteral(" ] Disponível [ ") + p[QStringLiteral("saldo")] +
               QStringLiteral(" ] , está definido na configuração não permitir venda sem saldo."),
           QStringLiteral("Alerta Saldo"));
  // Any answer other than "SIM", including closing the box without choosing if that returns
  // something else, refuses the sale with the stock left as it was.
  if (MostraMensagem(apelido() + QStringLiteral(", deseja que reconte o código [ ") + codigo + u' ' + empresa +
                         QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return false;
  MostraAlerta(QStringLiteral("Recontando Produto código=") + codigo + QStringLiteral("  Empresa:") + empresa);
  // Uses the company and code read from the row rather than the parameters, because when the item
  // was found by Recno it is the row that says which product is meant.
  RecontaProduto(SessaoDoPrograma(), codigo, empresa, false, false);
  MostraAlerta(QString());
  // The record read earlier still holds the balance from before the recount, so it is read again,
  // by that record's recno to be sure of the same row. Asked 5 with a balance of 3, a recount that
  // finds 6 lets the sale through, and one that finds 4 refuses it.
  const Registro depois =
      registro(QStringLiteral("select saldo from estoque where recno=") + q(p[QStringLiteral("recno")]));
  const QString saldo = depois[QStringLiteral("saldo")];
  if (ComparaNasCasas(pedido, depois.num(QStringLiteral("saldo")), CasasQuantidade) > 0) {
    mensagem(apelido() + QStringLiteral(", mesmo depois da contagem o saldo não é suficiente, solicitado [ ") +
                 numeroTexto(Qtde) +
                 QStringLiteral(" ] disponível [ ") + saldo +
                 QStringLiteral(" ] !!! você pode  definir em configuração se não deve vender com saldo insuficiente "
                                "ou ajustar o saldo do produto."),
             QStringLiteral("Alerta Saldo"));
    return false;
  }
  return true;
}

// Only warns; nothing is returned and the sale is not held. The option is tested before the query
// so that no read is made when the notice is off. A product not found is passed over in silence.
void AvisaEstoqueMinimo(const QString& Codigo, const QString& Empresa, const QString&) {
  if (AlertaSaldoNegativo) return;
  const Registro p =
      registro(QStringLiteral("select minimo,tipoproduto,saldo from estoque where") + chaveProduto(Codigo, Empresa));
  if (p.vazio()) return;
  AvisaEstoqueMinimoLido(p[QStringLiteral("tipoproduto")], p.num(QStringLiteral("saldo")),
                         p.num(QStringLiteral("minimo")));
}

namespace {

// The notice itself: off with the option AlertaSaldoNegativo, in the user's name.
void avisaEstoqueMinimoLido(bool AlertaDesligado, const QString& Apelido, const QString& TipoProduto, double Saldo,
                            double Minimo) {
  if (AlertaDesligado) return;
  // A minimum of zero or less means none is set. The balance has to be below the minimum, not
  // equal to it: with a minimum of 10, a balance of 10 is silent and 9 warns. The two product
  // types are compared exactly, so other types, services among them, never warn.
  if (Minimo > 0 && (TipoProduto == QLatin1String("Produto") || TipoProduto == QStringLiteral("Matéria Prima")) &&
      Minimo > Saldo)
    mensagem(Apelido + QStringLiteral(", estoque abaixo do mínimo. Saldo [ ") + numeroTexto(Saldo) +
                 QStringLiteral(" ] Estoque Mínimo [ ") + numeroTexto(Minimo) + QStringLiteral(" ] !!!"),
             atencao(), QStringLiteral("OK"), clYellow);
}

}  // namespace

// For a caller that has already read the product: it takes the values as given and makes no query,
// with the option and the user's name coming from the globals.
void AvisaEstoqueMinimoLido(const QString& TipoProduto, double Saldo, double Minimo) {
  avisaEstoqueMinimoLido(AlertaSaldoNegativo, apelido(), TipoProduto, Saldo, Minimo);
}

// The same notice for a till, with the option and the name taken from its session instead of the
// globals.
void AvisaEstoqueMinimoLido(const SessaoCaixa& Sessao, const QString& TipoProduto, double Saldo, double Minimo) {
  avisaEstoqueMinimoLido(Sessao.Config.AlertaSaldoNegativo, Sessao.Apelido(), TipoProduto, Saldo, Minimo);
}

// The test on the global spares building a session when no unit is limited to whole quantities.
bool TestaQtdeInteira(const QString& Empresa, const QString& Codigo, double Qtde) {
  if (UnidadeInteira.isEmpty()) return true;
  return TestaQtdeInteira(SessaoCaixaDosGlobais(SessaoDoPrograma()), Empresa, Codigo, Qtde);
}

// Refuses a fractional quantity for a product whose unit is among those configured as whole. It
// returns true when no such units are set, when the product is not found and when its unit is
// blank, since there is then no rule to apply.
bool TestaQtdeInteira(const SessaoCaixa& Sessao, const QString& Empresa, const QString& Codigo, double Qtde) {
  const QString& inteiras = Sessao.Config.UnidadeInteira;
  if (inteiras.trimmed().isEmpty()) return true;
  TZQuery p(Sessao.Rede);
  AbreConsultaParametros(&p, Sessao.Rede,
                         QStringLiteral("select recno,descricao,unidade from estoque where codigo=:codigo and "
                                        "empresa=:empresa"),
                         {{QStringLiteral("codigo"), Codigo}, {QStringLiteral("empresa"), Empresa}});
  const QString unidade = p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("unidade"))->AsString();
  if (unidade.trimmed().isEmpty()) return true;
  const double qtde = Qtde;
  // The conversion to qint64 drops the fraction, so a quantity is whole when it survives the trip
  // unchanged: 3 gives 3 and passes, 2,5 gives 2 and is refused.
  if (inteiras.contains(unidade) && qtde != double(qint64(qtde))) {
    mensagem(Sessao.Apelido() + QStringLiteral(" o ítem [") + p.FieldByName(QStringLiteral("descricao"))->AsString() +
                 QStringLiteral(" ] só pode ter quantidade inteira !!!"),
             QStringLiteral("Dados Incorretos !!!"));
    return false;
  }
  return true;
}

// Checks that every raw material on the product's sheet covers Unidades units. It goes through the
// whole sheet even after a shortage, so the user sees one message for each material that is short,
// and returns false at the end if there was any. A blank code or a product with no sheet passes.
// Travadas takes effect only while a posting is open on the program's connection, since outside
// one a row lock would end with its own statement.
bool TestaSaldoMateriaPrima(const QString& Empresa, const QString& Codigo, double Unidades, bool Travadas) {
  if (Codigo.trimmed().isEmpty()) return true;
  bool ok = true;
  const QList<Registro> ficha =
      registros(QStringLiteral("select recno,qtde,codigo,Empresa,EmpresaBaixa from kitprima where empresa=") +
                q(Empresa) + QStringLiteral(" and codigoproduto=") + q(Codigo));
  // Inside a posting whose consumption follows in it (a till's sale) the raw
  // material's balance is read on its row locked, as committed now: another
  // till's sale may have consumed it since this posting's first read.
  const QString trava = Travadas && EmLancamento(rede()) ? QStringLiteral(" for update") : QString();
  for (const Registro& f : ficha) {
    // The material comes out of the company in EmpresaBaixa when the sheet names one, otherwise
    // out of the sheet's own company, so the balance is read there.
    const QString estoque =
        PrimeiroPreenchido(f[QStringLiteral("empresabaixa")], f[QStringLiteral("empresa")]).trimmed();
    const Registro m = registro(QStringLiteral("select recno,saldo,descricao,tipoproduto from estoque where empresa=") +
                                q(estoque) + QStringLiteral(" and codigo=") + q(f[QStringLiteral("codigo")]) + trava);
    // A material with no stock row, or one that is a service, has no balance to compare and does
    // not hold the sale.
    if (m.vazio() || servico(m[QStringLiteral("tipoproduto")])) continue;
    // What the consumption will take: the sheet's quantity of one unit times the units.
    const double pedido = NasCasas(Unidades * f.num(QStringLiteral("qtde")), CasasQuantidade);
    // For 12 units at 0,25 each, 3 are needed: a balance of 2,5 is short, while a balance of 3
    // passes because equality is enough.
    if (ComparaNasCasas(m.num(QStringLiteral("saldo")), pedido, CasasQuantidade) < 0) {
      mensagem(apelido() + QStringLiteral(", matéria prima [") + m[QStringLiteral("descricao")] +
                   QStringLiteral(" empresa ") + estoque + QStringLiteral("] com saldo insuficiente Solicitado [ ") +
                   FloatToStr(pedido) + QStringLiteral(" ] Disponível [ ") + m[QStringLiteral("saldo")] +
                   QStringLiteral(" ]"),
               atencao());
      ok = false;
    }
  }
  return ok;
}
