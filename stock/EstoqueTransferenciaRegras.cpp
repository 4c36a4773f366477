// The transfer of goods between the stores of the group.
#include "stock/EstoqueTransferenciaRegras.h"

#include <QDate>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// Keeps the goods one store sends another in the table transfere, from capture to posted
// documents. CapturaTransferencia fills it with what the destination lacks and the origin holds;
// the routines after it mark, resize, weigh and list its rows; EfetivaTransferencia turns the
// marked rows into an exit at the origin and an entry at the destination, then empties it. The
// table has no split by workstation, so TravaTransferencia is the network lock to take before
// preparing a list; the other routines do not take it themselves. Suggestions are in the row's own
// unit, while balances, costs and weights are per stocked unit, so every comparison or total
// multiplies by the units the row holds.
const QString NomeTravaTransferencia = QStringLiteral("transferencia entre filiais");

// Title and kind stay at the defaults of AvisoAjuste, so refusals and the success message differ
// only in their text.
AvisoAjuste avisoTransferencia(const QString& Texto, const QString& Foco = QString()) {
  AvisoAjuste a;
  a.Texto = Texto;
  a.Foco = Foco;
  return a;
}

}  // namespace

// Building the object only names the lock; nothing is held until Toma succeeds.
TravaTransferencia::TravaTransferencia() : trava_(std::make_unique<TTravaRede>(NomeTravaTransferencia, 720)) {}
// Defined here, where TTravaRede is a complete type, because destroying the owned pointer needs
// it.
TravaTransferencia::~TravaTransferencia() = default;
bool TravaTransferencia::Tomada() const { return trava_->Tomada(); }
void TravaTransferencia::Libera() { trava_->Libera(); }

// An empty notice means the lock was taken; otherwise the text says where the list is being
// prepared.
AvisoAjuste TravaTransferencia::Toma(const SessaoPrograma& Sessao) {
  TZConnection* Conexao = Sessao.Rede;
  if (trava_->Toma(Conexao)) return {};
  // Where the list is being prepared: the holder's connection on this node.
  const QString onde = valor(QStringLiteral("select substring_index(p.host,':',1) from travarede t inner join "
                                            "information_schema.processlist p on p.id=t.conexao where t.nome=") +
                             q(NomeTravaTransferencia),
                             Conexao);
  // The host comes as "PC01:51234" and is cut at the colon to "PC01". The inner join finds nothing
  // when the holder's connection is not in this server's process list, and the text then falls
  // back to "em outra estação".
  return avisoTransferencia(
      Sessao.Apelido() + QStringLiteral(", a transferência de produtos já está sendo preparada ") +
      (onde.isEmpty() ? QStringLiteral("em outra estação") : QStringLiteral("na estação [") + onde + u']') +
      QStringLiteral(", aguarde a conclusão !!!"));
}

QList<LinhaTransferencia> LinhasTransferencia(const QString& Ordem) {
  // The order goes into the statement as plain text, so only these column names are accepted.
  static const QStringList campos{QStringLiteral("codigo"),        QStringLiteral("codigofornecedor"),
                                  QStringLiteral("descricao"),     QStringLiteral("fornecedor"),
                                  QStringLiteral("unidade"),       QStringLiteral("precocusto"),
                                  QStringLiteral("saldoorigem"),   QStringLiteral("minimoorigem"),
                                  QStringLiteral("disponivelorigem"), QStringLiteral("transfere"),
                                  QStringLiteral("saldodestino"),  QStringLiteral("minimodestino"),
                                  QStringLiteral("qtderelacionada"), QStringLiteral("sugestao")};
  const QString o = Ordem.trimmed().toLower();
  // An unknown or empty order puts the rows marked S before those marked N. The code added to the
  // statement below settles ties, so equal rows keep the same order from one reading to the next.
  const QString ordem = campos.contains(o) ? o : QStringLiteral("transfere desc");
  QList<LinhaTransferencia> r;
  for (const Registro& l :
       registros(QStringLiteral("select * from transfere order by ") + ordem + QStringLiteral(",codigo"))) {
    LinhaTransferencia t;
    t.Recno = l[QStringLiteral("recno")].toLongLong();
    t.Codigo = l[QStringLiteral("codigo")];
    t.Transfere = l[QStringLiteral("transfere")];
    t.CodigoFornecedor = l[QStringLiteral("codigofornecedor")];
    t.Descricao = l[QStringLiteral("descricao")];
    t.Unidade = l[QStringLiteral("unidade")];
    t.Fornecedor = l[QStringLiteral("fornecedor")];
    t.PrecoCusto = l.num(QStringLiteral("precocusto"));
    t.MinimoOrigem = l.num(QStringLiteral("minimoorigem"));
    t.SaldoOrigem = l.num(QStringLiteral("saldoorigem"));
    t.DisponivelOrigem = l.num(QStringLiteral("disponivelorigem"));
    t.MinimoDestino = l.num(QStringLiteral("minimodestino"));
    t.SaldoDestino = l.num(QStringLiteral("saldodestino"));
    t.Sugestao = l.num(QStringLiteral("sugestao"));
    t.Peso = l.num(QStringLiteral("peso"));
    t.QtdeRelacionada = l.num(QStringLiteral("qtderelacionada"));
    r.append(t);
  }
  return r;
}

// Checks the origin, then the destination, then that they differ, and stops at the first problem
// with the focus on the box to correct.
AvisoAjuste ValidaEmpresasCaptura(const SessaoPrograma& Sessao, const QString& Origem, const QString& Destino) {
  if (Origem.trimmed().isEmpty())
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", defina a Empresa Origem para capturar !!!"),
                              QStringLiteral("CbCapOrigem"));
  if (Destino.trimmed().isEmpty())
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", defina a Empresa Destino para capturar !!!"),
                              QStringLiteral("CbCapDestino"));
  if (Origem == Destino)
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", Empresa Origem não pode ser igual a Destino !!!"),
                              QStringLiteral("CbCapDestino"));
  return {};
}

// Rebuilds the whole list for one pair of companies; earlier marks, units and suggestions are
// lost. A product enters only if both companies have its code, since the register is joined to
// itself on it.
int CapturaTransferencia(const FiltroTransferencia& F) {
  // In the filter, o is the origin's product and d the destination's. The origin must hold
  // something and the destination must be below its minimum, an empty balance there counting as
  // zero; a product with no minimum at the destination is never short.
  QString filtro = QStringLiteral(" where o.empresa=") + q(F.Origem) +
                   QStringLiteral(" and o.saldo>0 and d.minimo is not null and coalesce(d.minimo,0)-coalesce(d.saldo,0)>0");
  // The values of one list are alternatives and the lists restrict each other: suppliers A and B
  // with group X give (A or B) and X. An empty list adds no condition. Campo is joined unquoted,
  // so it must stay a constant of this code.
  const auto lista = [&](const QStringList& Marcados, const char* Campo) {
    if (Marcados.isEmpty()) return;
    QStringList c;
    for (const QString& m : Marcados) c << QStringLiteral(" o.") + QString::fromLatin1(Campo) + u'=' + q(m);
    filtro += QStringLiteral(" and (") + c.join(QStringLiteral(" or")) + u')';
  };
  lista(F.Fornecedores, "fornecedor");
  lista(F.Grupos, "grupo");
  lista(F.SubGrupos, "subgrupo");
  // Emptying and filling are one posting, so a failed insert leaves the former list in place.
  ExecutaLancamento([&] {
    ExecutaSqlLancamento(QStringLiteral("delete from transfere"), {});
    // The suggestion is the destination's shortage, capped at the origin's balance. With minimum
    // 20 and balance 5 at the destination, and balance 8 and minimum 10 at the origin, it is the
    // lesser of 15 and 8, so 8. The available balance is then 8-10=-2, and the row starts as N
    // because sending would cut further into the origin's own minimum. From zero up the mark is
    // taken from the product's ativo. The related quantity starts null, which counts as one
    // stocked unit.
    ExecutaSqlLancamento(
        QStringLiteral("insert into transfere (recno,codigo,transfere,codigofornecedor,descricao,unidade,fornecedor,"
                       "precocusto,minimoorigem,saldoorigem,disponivelorigem,minimodestino,saldodestino,sugestao,peso,"
                       "qtderelacionada) select o.recno,o.codigo,if(o.saldo-coalesce(o.minimo,0)<0,'N',o.ativo),"
                       "o.codigofornecedor,o.descricao,o.unidade,o.fornecedor,o.precocusto,coalesce(o.minimo,0),o.saldo,"
                       "o.saldo-coalesce(o.minimo,0),d.minimo,coalesce(d.saldo,0),least(d.minimo-coalesce(d.saldo,0),"
                       "o.saldo),o.peso,null from estoque o inner join estoque d on d.codigo=o.codigo and d.empresa=") +
            q(F.Destino) + filtro,
        {});
  });
  // The table was emptied first, so its count is the number of rows this capture brought.
  return valor(QStringLiteral("select count(*) from transfere")).toInt();
}

// The stocked units one unit of the row's unit holds (a box of 12 holds 12).
const QString kUnidadesDaLinha = QStringLiteral("if(qtderelacionada>0,qtderelacionada,1)");

// Only rows marked S weigh. A product of 0.5 suggested as 2 boxes of 12 adds 0.5*2*12 = 12.
double PesoTransferencia() {
  return SomaCampo(QStringLiteral("transfere"), QStringLiteral("peso*sugestao*") + kUnidadesDaLinha,
                   QStringLiteral("where transfere='S'"), QStringLiteral("rede"));
}

namespace {

// The refusal of a suggestion in the row's unit that takes more stocked units
// than the origin holds.
AvisoAjuste recusaAcimaDaOrigem(const SessaoPrograma& Sessao, qint64 Recno, double Sugestao, double QtdeRelacionada) {
  // This is the balance copied at the capture, not the current one; EfetivaTransferencia checks
  // the stock again when it posts.
  const double saldo =
      numeroDaConsulta(QStringLiteral("select saldoorigem from transfere where recno=") + QString::number(Recno));
  // 3 boxes of 12 need 36 stocked units, so they are refused against a balance of 30. A related
  // quantity of zero or less counts as 1.
  const double unidades = Sugestao * (QtdeRelacionada > 0 ? QtdeRelacionada : 1);
  // The margin absorbs floating-point noise: 3 times 0.1 gives slightly more than 0.3 and must
  // still pass against a balance of 0.3.
  if (unidades > saldo + 0.00005)
    return avisoTransferencia(Sessao.Apelido() +
                              QStringLiteral(", o saldo sugerido não pode ser maior que o disponivel na Origem !!!"));
  return {};
}

}  // namespace

// The new suggestion is weighed with the unit already stored in the row. A refusal leaves the row
// as it was.
AvisoAjuste AlteraSugestao(const SessaoPrograma& Sessao, qint64 Recno, double Sugestao) {
  const AvisoAjuste a = recusaAcimaDaOrigem(
      Sessao, Recno, Sugestao,
      numeroDaConsulta(QStringLiteral("select qtderelacionada from transfere where recno=") + QString::number(Recno)));
  if (!a.Texto.isEmpty()) return a;
  ExecutaSqlLancamento(QStringLiteral("update transfere set sugestao=:s where recno=:r"),
                       {{QStringLiteral("s"), Sugestao}, {QStringLiteral("r"), Recno}});
  return {};
}

// Any mark other than S becomes S, including whatever the capture copied from the product's ativo.
void AlternaTransfere(qint64 Recno) {
  ExecutaSqlLancamento(QStringLiteral("update transfere set transfere=if(transfere='S','N','S') where recno=:r"),
                       {{QStringLiteral("r"), Recno}});
}

// Takes the row off the list only; no stock moves, and a new capture can bring the product back.
void ExcluiLinhaTransferencia(qint64 Recno) {
  ExecutaSqlLancamento(QStringLiteral("delete from transfere where recno=:r"), {{QStringLiteral("r"), Recno}});
}

// The suggested number stays and changes meaning with the unit: 5 units become 5 boxes, or 60
// units when a box holds 12. That is why the stored suggestion is checked again with the new
// quantity before the unit is saved.
AvisoAjuste DefineUnidadeTransferencia(const SessaoPrograma& Sessao, qint64 Recno, const QString& Unidade,
                                       double QtdeRelacionada) {
  const AvisoAjuste a = recusaAcimaDaOrigem(
      Sessao, Recno,
      numeroDaConsulta(QStringLiteral("select sugestao from transfere where recno=") + QString::number(Recno)),
      QtdeRelacionada);
  if (!a.Texto.isEmpty()) return a;
  ExecutaSqlLancamento(QStringLiteral("update transfere set unidade=:u,qtderelacionada=:q where recno=:r"),
                       {{QStringLiteral("u"), Unidade},
                        {QStringLiteral("q"), QtdeRelacionada},
                        {QStringLiteral("r"), Recno}});
  return {};
}

// Some columns carry other values here: precocusto is the cost of the row's unit and minimoorigem
// the row's total. Within the total's expression precocusto is still the table's column, not the
// rounded alias. There is no condition on the mark, so rows marked N are printed after the others
// and enter the sum.
RelatorioAjuste ListagemTransferencia(const QString& Origem, const QString& Destino, const QString& Moeda) {
  RelatorioAjuste r;
  r.Titulo = QStringLiteral("Ajuste de Estoque");
  r.TituloSecundario = QStringLiteral("Origem: ") + Origem + QStringLiteral(" Destino: ") + Destino;
  r.Conexao = rede();
  // Each line at the cost and total its documents are written with: the cost
  // of the line's unit (a box's when it moves boxes) and quantity times that
  // cost at four places, printed with two. A cost cut to two places printed
  // 1,23 and a line of 10 as 12,30 for the 12,39 the transfer posts.
  r.Sql = QStringLiteral("select recno,codigo,transfere,codigofornecedor,descricao,unidade,fornecedor,"
                         "if(precocusto>0,round(precocusto*") +
          kUnidadesDaLinha +
          QStringLiteral(",4),0) as precocusto,saldoorigem,disponivelorigem,minimodestino,saldodestino,sugestao,"
                         "peso,if(precocusto>0,round(sugestao*") +
          kUnidadesDaLinha + QStringLiteral("*precocusto,4),0) as minimoorigem from transfere order by transfere desc");
  // The empty format prints balances and quantities as they stand; the two money columns keep the
  // default format.
  r.Colunas = {{QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 270, false},
               {QStringLiteral("Código"), QStringLiteral("Codigo"), 60, false},
               {QStringLiteral("Código Fab"), QStringLiteral("CodigoFornecedor"), 90, false},
               {QStringLiteral("Saldo Atual"), QStringLiteral("saldodestino"), 70, true, QString()},
               {QStringLiteral("Saldo Desejado"), QStringLiteral("sugestao"), 80, true, QString()},
               // two decimals with thousands separators
               {QStringLiteral("Valor ") + Moeda, QStringLiteral("precocusto"), 71, true},
               {QStringLiteral("Total ") + Moeda, QStringLiteral("minimoorigem"), 80, true}};
  // Must name the alias that carries the row's total in the statement above.
  r.CampoSoma = QStringLiteral("minimoorigem");
  return r;
}

// The checks before the posting write nothing. After them everything is one posting, and an
// exception from any step undoes it and becomes the returned message. Numeros is filled only on
// success, entry number first, which lets a caller tell success from refusal without reading the
// text.
AvisoAjuste EfetivaTransferencia(const SessaoPrograma& Sessao, const QString& Origem, const QString& Destino,
                                 QStringList* Numeros) {
  if (Origem == Destino)
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", empresa destino não pode ser igual a origem !!!"),
                              QStringLiteral("CbDestino"));
  // The destination is typed over the captured one: a company no register
  // holds would take in goods that leave the origin into no stock.
  if (Destino.trimmed().isEmpty() ||
      LinhasComParametros(Sessao.Rede ? Sessao.Rede : rede(),
                          QStringLiteral("select 1 from empresa where descricao=:e limit 1"),
                          {{QStringLiteral("e"), Destino}})
          .isEmpty())
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", empresa destino [") + Destino +
                                  QStringLiteral("] não está cadastrada, escolha uma da lista !!!"),
                              QStringLiteral("CbDestino"));
  // Only rows marked S with a suggestion above zero are posted.
  QList<LinhaTransferencia> linhas;
  for (const LinhaTransferencia& l : LinhasTransferencia())
    if (l.Transfere == u"S" && l.Sugestao > 0) linhas.append(l);
  if (linhas.isEmpty())
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", não existe nada a ser transferido para [") +
                                  Destino + QStringLiteral("] !!!"),
                              QStringLiteral("CbDestino"));
  // Declared outside the posting because the success message and Numeros use them after it ends.
  QString si, ei;
  try {
    // Drawn as the session: its workstation ends the numbers.
    const SorteioNumero sorteio{rede(), NumeracaoMultiEmpresa, Sessao.Maquina, Sessao.Apelido()};
    ExecutaLancamento([&] {
      // The products of both companies, held: one deleted since the capture
      // would take its line with no balance moved.
      QStringList codigos;
      for (const LinhaTransferencia& l : linhas) codigos << l.Codigo;
      // Both companies' products are held before the balance check and the numbering, so the rows
      // checked are the rows moved.
      TravaProdutosCapturados(codigos, Origem);
      TravaProdutosCapturados(codigos, Destino);
      // The origin's balance, read again on its held row: what the suggestion
      // was checked against is the balance of the capture, and another
      // workstation may have sold from it since.
      QList<MovimentoPrevisto> saidas;
      // The check works in stocked units: 3 boxes of 12 leave the origin as 36.
      for (const LinhaTransferencia& l : linhas)
        saidas << MovimentoPrevisto{Origem, l.Codigo, l.Sugestao * (l.QtdeRelacionada > 0 ? l.QtdeRelacionada : 1),
                                    QStringLiteral("5"), QString()};
      ConfereSaidasTravadas(saidas, QString());
      // Drawn in the posting, after its checks: a transfer refused or failed
      // takes no number from the counters.
      si = NumeroNoLancamentoCapturado(sorteio, Origem, "SI");
      ei = NumeroNoLancamentoCapturado(sorteio, Destino, "EI");
      // One server moment serves both documents and all their items, so they cannot fall on
      // different dates when the posting runs across midnight.
      const MomentoServidor agora = AgoraServidor();
      const QDate hoje = QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"));
      // Each document names the other (Placa) and its company (EmpresaPar).
      const auto cabecalho = [&](const QString& Numero, const QString& Placa, const QString& Empresa,
                                 const QString& EmpresaPar, const QString& Tipo, const QString& Observacao) {
        // Shared by both documents. The total is left out because the lines have not been added up
        // yet; it is written after the loop.
        ExecutaSqlLancamento(
            QStringLiteral("insert into venda (numero,placa,empresapar,empresa,tipo,data,cliente,vendedor,operador,"
                           "observacao,maquina) values (:n,:p,:ep,:e,:t,:d,'AJUSTE DE ESTOQUE','Kelvor',:o,:ob,:m)"),
            {{QStringLiteral("n"), Numero},
             {QStringLiteral("p"), Placa},
             {QStringLiteral("ep"), EmpresaPar},
             {QStringLiteral("e"), Empresa},
             {QStringLiteral("t"), Tipo},
             {QStringLiteral("d"), hoje},
             {QStringLiteral("o"), Sessao.Apelido()},
             {QStringLiteral("ob"), Observacao},
             {QStringLiteral("m"), Sessao.Maquina}});
      };
      // Each header carries the other's number, so both numbers must be drawn before either header
      // is written.
      cabecalho(ei, si, Destino, Origem, QStringLiteral("4"),
                QStringLiteral("Transferido de [") + si + QStringLiteral("] em ") + agora.DataHoraTexto);
      cabecalho(si, ei, Origem, Destino, QStringLiteral("5"),
                QStringLiteral("Transferido Para [") + ei + QStringLiteral("] em ") + agora.DataHoraTexto);
      Currency total;
      for (const LinhaTransferencia& l : linhas) {
        // The cost is of one stocked unit; a line in boxes costs the units it holds.
        const double unidades = l.QtdeRelacionada > 0 ? l.QtdeRelacionada : 1;
        // 3 boxes of 12 at a cost of 1.2345 make 44.442. A product with no positive cost still
        // moves, with a total of zero.
        const Currency linha =
            double(l.PrecoCusto) > 0 ? Currency(l.Sugestao * unidades * double(l.PrecoCusto)) : Currency();
        // Adds the lines as already rounded to Currency, so the documents' total matches the sum
        // of their items.
        total = double(total) + double(linha);
        // Side 0 writes the entry at the destination, side 1 the exit at the origin, with the same
        // quantity, price and total.
        for (int lado = 0; lado < 2; ++lado) {
          DadosItemMovimento d;
          d.Tabela = QStringLiteral("vendadet");
          d.MovimentaEstoque = QStringLiteral("S");
          d.Empresa = lado == 0 ? Destino : Origem;
          d.Numero = lado == 0 ? ei : si;
          d.Maquina = Sessao.Maquina;
          d.Codigo = l.Codigo;
          d.Tipo = lado == 0 ? QStringLiteral("4") : QStringLiteral("5");
          d.Descricao = l.Descricao;
          d.Detalhada = l.Descricao;
          d.CodigoFornecedor = l.CodigoFornecedor;
          // The price is per unit of the line, matching the quantity below: a box of 12 at 1.2345
          // each is priced 14.814.
          d.PrecoVenda = Currency(double(l.PrecoCusto) * unidades);
          d.Total = linha;
          d.Qtde = l.Sugestao;
          d.Unidade = l.Unidade;
          // Set only for a line with its own unit; otherwise the field keeps its default.
          if (l.QtdeRelacionada > 0) d.QtdeRelacionada = l.QtdeRelacionada;
          d.Data = agora.DataTexto;
          QString recno;
          IncluiItemMovimento(d, recno);
          // No record number back means the item was not stored. Throwing undoes the headers and
          // the items already written, so goods never leave one store without entering the other.
          if (recno.isEmpty())
            throw EKvErro(QStringLiteral("o ítem ") + l.Codigo + QStringLiteral(" não pôde ser gravado"));
        }
      }
      // Both documents get the same total, each found by its number together with its company.
      for (const auto& [numero, empresa] : {qMakePair(si, Origem), qMakePair(ei, Destino)})
        ExecutaSqlLancamento(QStringLiteral("update venda set total=:t where empresa=:e and numero=:n"),
                             {{QStringLiteral("t"), double(total)},
                              {QStringLiteral("e"), empresa},
                              {QStringLiteral("n"), numero}});
      // Emptied in the same posting, rows marked N included: a committed transfer cannot be posted
      // twice from the same list, and a failed one keeps its list for another attempt.
      ExecutaSqlLancamento(QStringLiteral("delete from transfere"), {});
    });
  } catch (const std::exception& e) {
    return avisoTransferencia(Sessao.Apelido() + QStringLiteral(", a transferência não foi gravada: ") +
                              QString::fromUtf8(e.what()));
  }
  if (Numeros) *Numeros = {ei, si};
  AvisoAjuste ok =
      avisoTransferencia(Sessao.Apelido() + QStringLiteral(", Transferência efetivada com Sucesso, Documentos \n[") +
                         ei + QStringLiteral("] [") + si + QStringLiteral("] !!!"));
  return ok;
}
