#include "app/KvEmpresaRegras.h"

#include <QHash>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovTipos.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"

QStringList EmpresasDaEscolha() {
  QStringList l;
  for (const QString& e : Variaveis->EmpresaVisivel)
    if (!e.isEmpty() && !l.contains(e)) l << e;
  l.sort();
  return l;
}

namespace {

// An item whose stock the switch moves: in the product's units, as its
// posting moved them (Saida: it took them from its company).
struct ItemMovido {
  qint64 recno = 0;
  QString codigo, tipo, lote, serial;
  double qtde = 0;
  bool saida = false;
};

// The balances below the product's that an item's posting moved in its
// company, carried to the chosen one inside the switch's posting: its batch,
// its grid cells and its serials. What the chosen company lacks refuses the
// switch, naming it after Recusa.
struct TrocaSubsaldos {
  TZConnection* rede;
  QString antiga, nova, numero, detalhe, recusa;

  [[noreturn]] void recusar(const QString& Motivo) const {
    throw ERecusaLancamento(recusa + Motivo + QStringLiteral(" !!!"));
  }

  // The batch gives back to the old company's batch what the item took from it
  // (or takes back what it brought), as the item's undo does, and the new
  // company's batch of that lot, read under lock, moves it instead. A
  // purchase registers a lot the new company lacks, as its entry does;
  // otherwise such a lot refuses the switch. A lease moves no batch.
  void lotes(const QList<ItemMovido>& Itens) const {
    for (const ItemMovido& i : Itens) {
      if (i.lote.isEmpty() || i.tipo == u"L" || i.qtde == 0) continue;
      // An entry gives back to the old company's batch what it brought there:
      // where a balance may not go negative, that batch, read under lock, must
      // still hold it (its units may have been sold since).
      if (!EstoqueNegativo && !i.saida &&
          !LinhasComParametros(rede,
                               QStringLiteral("select recno from validade where empresa=:e and codigo=:c and lote=:l "
                                              "and round(coalesce(saldo,0),") +
                                   QString::number(CasasQuantidade) + QStringLiteral(")<round(:q,") +
                                   QString::number(CasasQuantidade) +
                                   QStringLiteral(") order by recno limit 1 for update"),
                               {{QStringLiteral("e"), antiga},
                                {QStringLiteral("c"), i.codigo},
                                {QStringLiteral("l"), i.lote},
                                {QStringLiteral("q"), i.qtde}})
               .isEmpty())
        recusar(QStringLiteral("o lote [") + i.lote + QStringLiteral("] do produto [") + i.codigo +
                QStringLiteral("] não tem mais a quantidade na empresa [") + antiga + u']');
      EstornaLoteDoItem({antiga, i.qtde, i.saida ? QStringLiteral("+") : QStringLiteral("-")}, i.codigo, i.lote, rede);
      const ParametrosSql chave{
          {QStringLiteral("e"), nova}, {QStringLiteral("c"), i.codigo}, {QStringLiteral("l"), i.lote}};
      const QString doLote =
          QStringLiteral("select recno from validade where empresa=:e and codigo=:c and lote=:l order by recno limit 1 "
                         "for update");
      QList<QStringList> lote = LinhasComParametros(rede, doLote, chave);
      if (lote.isEmpty() && (i.tipo == u"2" || i.tipo == u"F")) {
        ExecutaSqlLancamento(QStringLiteral("insert into validade (empresa,codigo,lote,saldo) values (:e,:c,:l,0)"),
                             chave, rede);
        lote = LinhasComParametros(rede, doLote, chave);
      }
      if (lote.isEmpty())
        recusar(QStringLiteral("o lote [") + i.lote + QStringLiteral("] do produto [") + i.codigo +
                QStringLiteral("] não está cadastrado nessa empresa"));
      // Where a balance may not go negative, the new company's batch must hold
      // what the exit now takes from it, read as stored now (a locking read: the
      // posting's snapshot may be older than another till's sale of the lot).
      if (!EstoqueNegativo && i.saida &&
          LinhasComParametros(rede,
                              QStringLiteral("select recno from validade where recno=:r and round(coalesce(saldo,0),") +
                                  QString::number(CasasQuantidade) + QStringLiteral(")<round(:q,") +
                                  QString::number(CasasQuantidade) + QStringLiteral(") for update"),
                              {{QStringLiteral("r"), lote[0].value(0)}, {QStringLiteral("q"), i.qtde}})
              .size() > 0)
        recusar(QStringLiteral("o lote [") + i.lote + QStringLiteral("] do produto [") + i.codigo +
                QStringLiteral("] não tem a quantidade nessa empresa"));
      ExecutaSqlLancamento(QStringLiteral("update validade set saldo=saldo+:q where recno=:r"),
                           {{QStringLiteral("q"), i.saida ? -i.qtde : i.qtde}, {QStringLiteral("r"), lote[0].value(0)}},
                           rede);
    }
  }

  // A cell's descriptions as the screens show them ("M / AZUL"), its number
  // when it has none.
  QString nomeDaCelula(const QString& Celula) const {
    const QList<QStringList> nome = LinhasComParametros(
        rede,
        QStringLiteral("select concat_ws(' / ',d1.gradedesc1,d2.gradedesc2) from grade a left join gradedesc1 d1 "
                       "on d1.recno=a.id_gradedesc1 left join gradedesc2 d2 on d2.recno=a.id_gradedesc2 where "
                       "a.recno=:g"),
        {{QStringLiteral("g"), Celula}});
    return nome.isEmpty() ? Celula : nome[0].value(0);
  }

  // The document's grid rows name the new company; the rows of an item whose
  // stock moves pass to the new company's cell of the product with the same
  // descriptions, held while it is named (a product without it refuses).
  void grades(const QList<ItemMovido>& Itens, const QList<LinhaDocumento>& Linhas) const {
    QSet<qint64> movem, saem;
    for (const ItemMovido& i : Itens) {
      movem.insert(i.recno);
      if (i.saida) saem.insert(i.recno);
    }
    QHash<QString, QString> conferir;  // the new company's cells an exit now takes from, with their product
    QHash<QString, QString> devolvem;  // the old company's cells an entry gives back what it brought to
    QStringList codigos;
    for (const LinhaDocumento& l : Linhas)
      if (!codigos.contains(l.Codigo)) codigos << l.Codigo;
    const QList<QStringList> grades = LinhasComParametros(
        rede,
        QStringLiteral("select m.recno,m.tabela,m.id_vendadet,m.codigo,m.id_grade from grademovimento m where "
                       "m.empresa=:e and m.numero=:n order by m.recno for update"),
        {{QStringLiteral("e"), antiga}, {QStringLiteral("n"), numero}});
    for (const QStringList& g : grades) {
      const QString codigo = g.value(3);
      if (!codigos.contains(codigo)) continue;  // no item of the document: another document's row
      QString celula = g.value(4);
      const qint64 linha = LinhaDaGrade(IdNaTabela(g.value(1), g.value(2), detalhe), codigo, Linhas);
      if (movem.contains(linha)) {
        const QList<QStringList> celulaNova = LinhasComParametros(
            rede,
            QStringLiteral("select n.recno from grade a join grade n on n.id_gradedesc1<=>a.id_gradedesc1 and "
                           "n.id_gradedesc2<=>a.id_gradedesc2 join estoque e on e.recno=n.id_estoque where "
                           "a.recno=:g and e.empresa=:e and e.codigo=:c order by n.recno limit 1 lock in share mode"),
            {{QStringLiteral("g"), celula}, {QStringLiteral("e"), nova}, {QStringLiteral("c"), codigo}});
        if (celulaNova.isEmpty())
          recusar(QStringLiteral("a grade do produto [") + codigo + QStringLiteral("] não tem a combinação [") +
                  nomeDaCelula(celula) + QStringLiteral("] nessa empresa"));
        if (!saem.contains(linha)) devolvem.insert(celula, codigo);
        celula = celulaNova[0].value(0);
        if (saem.contains(linha)) conferir.insert(celula, codigo);
      }
      ExecutaSqlLancamento(QStringLiteral("update grademovimento set empresa=:e,id_grade=:g where recno=:r"),
                           {{QStringLiteral("e"), nova}, {QStringLiteral("g"), celula}, {QStringLiteral("r"), g.value(0)}},
                           rede);
    }
    // Where a balance may not go negative, a cell of the new company an exit
    // now takes from is counted again with it, under lock, as a sale's cell is;
    // so is an old company's cell an entry brought units to, which must still
    // hold them once they leave with it (they may have been sold there since).
    if (EstoqueNegativo) return;
    const auto confere = [&](const QHash<QString, QString>& Celulas, const QString& Falta) {
      for (auto c = Celulas.cbegin(); c != Celulas.cend(); ++c) {
        LinhasComParametros(rede, QStringLiteral("select recno from grade where recno=:g for update"),
                            {{QStringLiteral("g"), c.key()}});
        if (ComparaNasCasas(0, SaldoCelulaTravada(rede, c.key().toLongLong()), CasasQuantidade) > 0)
          recusar(QStringLiteral("a combinação [") + nomeDaCelula(c.key()) + QStringLiteral("] da grade do produto [") +
                  c.value() + QStringLiteral("] ") + Falta);
      }
    };
    confere(conferir, QStringLiteral("não tem a quantidade nessa empresa"));
    confere(devolvem, QStringLiteral("não tem mais a quantidade na empresa [") + antiga + u']');
  }

  // A serial sold goes back to the old company's stock (with its purchase
  // there, as an undo puts it back) and leaves the new one's, which must hold
  // it; a serial bought leaves the old company's stock, which must still hold
  // it, and enters the new one's. The document's serial rows name the new
  // company. A product's serials are the document's rows of that product, and
  // the serial an outgoing line names itself (its factory code field) when the
  // old company bought it and no longer holds it, as the line's undo reads it.
  void seriais(const QList<ItemMovido>& Itens) const {
    QSet<QString> feitos;
    for (const ItemMovido& i : Itens) {
      if (feitos.contains(i.codigo)) continue;
      feitos.insert(i.codigo);
      const ParametrosSql doProduto{
          {QStringLiteral("e"), antiga}, {QStringLiteral("n"), numero}, {QStringLiteral("c"), i.codigo}};
      QStringList seriais;
      for (const QStringList& r : LinhasComParametros(
               rede,
               QStringLiteral("select codigobarra from ") +
                   (i.saida ? QStringLiteral("serievn") : QStringLiteral("seriecp")) +
                   QStringLiteral(" where empresa=:e and numero=:n and codigo=:c order by recno for update"),
               doProduto))
        if (!r.value(0).trimmed().isEmpty() && !seriais.contains(r.value(0))) seriais << r.value(0);
      if (i.saida)
        for (const ItemMovido& j : Itens)
          if (j.saida && j.codigo == i.codigo && !j.serial.isEmpty() && !seriais.contains(j.serial) &&
              LinhasComParametros(rede,
                                  QStringLiteral("select 1 from seriecp c where c.empresa=:e and c.codigo=:c and "
                                                 "c.codigobarra=:s and not exists (select 1 from serie s where "
                                                 "s.empresa=:e2 and s.codigo=:c2 and s.codigobarra=:s2) limit 1"),
                                  {{QStringLiteral("e"), antiga}, {QStringLiteral("c"), i.codigo},
                                   {QStringLiteral("s"), j.serial}, {QStringLiteral("e2"), antiga},
                                   {QStringLiteral("c2"), i.codigo}, {QStringLiteral("s2"), j.serial}})
                  .size() == 1)
            seriais << j.serial;
      for (const QString& s : seriais) {
        const ParametrosSql doSerial{{QStringLiteral("c"), i.codigo}, {QStringLiteral("s"), s}};
        const QString deixa = QStringLiteral("delete from serie where empresa=:e and codigo=:c and codigobarra=:s "
                                             "limit 1");
        if (i.saida) {
          // Back in the old company's stock, unless a later sale there holds it.
          DevolveSerialDaLinha(rede, antiga, i.codigo, s, numero);
          if (ExecutaSqlLancamentoContando(deixa, ParametrosSql{{QStringLiteral("e"), nova}} + doSerial, rede) != 1)
            recusar(QStringLiteral("o número de série [") + s + QStringLiteral("] do produto [") + i.codigo +
                    QStringLiteral("] não está no estoque dessa empresa"));
        } else {
          if (ExecutaSqlLancamentoContando(deixa, ParametrosSql{{QStringLiteral("e"), antiga}} + doSerial, rede) != 1)
            recusar(QStringLiteral("o número de série [") + s + QStringLiteral("] do produto [") + i.codigo +
                    QStringLiteral("] já saiu do estoque da empresa [") + antiga + u']');
          ExecutaSqlLancamento(QStringLiteral("insert into serie (empresa,codigo,codigobarra,numero) values "
                                              "(:e,:c,:s,:n)"),
                               ParametrosSql{{QStringLiteral("e"), nova}, {QStringLiteral("n"), numero}} + doSerial,
                               rede);
        }
      }
    }
    for (const char* t : {"seriecp", "serievn"})
      ExecutaSqlLancamento(QStringLiteral("update ") + QLatin1String(t) +
                               QStringLiteral(" set empresa=:nova where empresa=:e and numero=:n"),
                           {{QStringLiteral("nova"), nova}, {QStringLiteral("e"), antiga}, {QStringLiteral("n"), numero}},
                           rede);
  }
};

// The tables a document of a number may sit in: its own header and items and,
// for the stock documents and service orders, the other file of the pair
// (live or history), where that number is the same document's.
QStringList TabelasDoNumero(const QString& Cabecalho, const QString& Detalhe) {
  static const QList<QStringList> pares = {{QStringLiteral("venda"), QStringLiteral("vendadet"),
                                            QStringLiteral("movihst"), QStringLiteral("dethst")},
                                           {QStringLiteral("os"), QStringLiteral("osdet"), QStringLiteral("oshst"),
                                            QStringLiteral("osdethst")}};
  QStringList t{Cabecalho, Detalhe};
  for (const QStringList& p : pares)
    if (p.contains(Cabecalho.toLower()) && p.contains(Detalhe.toLower()))
      for (const QString& outra : p)
        if (!t.contains(outra, Qt::CaseInsensitive)) t << outra;
  return t;
}

}  // namespace

QString TrocaEmpresaDocumento(const QString& EmpresaDocumento, const QString& EmpresaEscolhida, const QString& Numero,
                              const QString& TabelaCabecalho, const QString& TabelaDetalhe) {
  TZConnection* rede = &KvDb->Rede;
  const QString cabecalho = NomeSqlSeguro(TabelaCabecalho);
  const QString detalhe = NomeSqlSeguro(TabelaDetalhe);
  const ParametrosSql doDocumento{{QStringLiteral("empresa"), EmpresaDocumento}, {QStringLiteral("numero"), Numero}};
  const QString ondeDocumento = QStringLiteral(" where empresa=:empresa and numero=:numero");
  // Whether the document had a header when "Siga" read it: a header gone from
  // the company under lock since then means another workstation switched or
  // deleted the document meanwhile.
  const bool tinhaCabecalho =
      !LinhasComParametros(rede, QStringLiteral("select recno from ") + cabecalho + ondeDocumento +
                                     QStringLiteral(" limit 1"),
                           doDocumento)
           .isEmpty();
  // The items as stored: the quantity read as the number it is (a text of it
  // carries the decimal comma), in the product's units as its posting moved it
  // (a box of 12 moved 12 a box).
  struct ItemTroca {
    QString codigo, tipo, empresaBaixa, lote, serial;
    double qtde = 0;
    qint64 recno = 0;
    bool servico = false;  // the chosen company's product is a service: no stock moves
  };
  // The stock and both updates are stored whole or not at all; the header, the
  // items and the products are read under lock inside it, so an item another
  // workstation added or deleted meanwhile (whose posting locks the header too)
  // is carried with its stock, or not at all.
  const auto troca = [&] {
    // The chosen company as the group's register holds it now, read first
    // under a shared lock (a rename takes the company's row before the
    // documents that name it): one another workstation renamed or deleted
    // since the list was read would take the document under a name no company
    // bears, a document without items passing every other check.
    if (EmpresaEscolhida != EmpresaDocumento && !EmpresaDoGrupoNoLancamento(rede, EmpresaEscolhida))
      throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", a empresa [") + EmpresaEscolhida +
                              QStringLiteral("] foi alterada ou excluída em outra estação: nada foi trocado !!!"));
    const QList<QStringList> cabecalhos = LinhasComParametros(
        rede, QStringLiteral("select recno from ") + cabecalho + ondeDocumento + QStringLiteral(" for update"),
        doDocumento);
    const QString recno = cabecalhos.isEmpty() ? QString() : cabecalhos[0].value(0);
    const auto saiuDaEmpresa = [&] {
      throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", o documento [") + Numero +
                              QStringLiteral("] não está mais na empresa [") + EmpresaDocumento +
                              QStringLiteral("]: foi trocado ou excluído em outra estação, nada foi trocado !!!"));
    };
    if (tinhaCabecalho && recno.isEmpty()) saiuDaEmpresa();
    // A document whose note its company issued stays with that company: moved,
    // it would name another issuer than its note, and the note, kept under the
    // old company, would no longer hold it back from being deleted.
    // So for every kind: a sale, a service order, either sent to the history.
    if (!recno.isEmpty() && EmpresaEscolhida != EmpresaDocumento &&
        MovimentoComNotaEmitida(rede, cabecalho, recno, EmpresaDocumento))
      throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", o documento [") + Numero +
                              QStringLiteral("] tem nota fiscal emitida pela empresa [") + EmpresaDocumento +
                              QStringLiteral("], será necessário fazer o cancelamento da nota: nada foi trocado !!!"));
    // Nor one with payments: its receivables or payables stay the old
    // company's, naming a document it would no longer hold, while the moved
    // one showed unpaid and was paid again. Read under lock, so a payment
    // another workstation posted since the screen's check is seen.
    if (!recno.isEmpty() && EmpresaEscolhida != EmpresaDocumento &&
        MovimentoComPagamentos(rede, cabecalho, recno, Numero, EmpresaDocumento,
                               SessaoDoPrograma().Modulo == QLatin1String(kModuloNuvem)))
      throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", o documento [") + Numero +
                              QStringLiteral("] tem pagamentos lançados na empresa [") + EmpresaDocumento +
                              QStringLiteral("], será necessário excluir todos os pagamentos referentes a [") + Numero +
                              QStringLiteral("] no Módulo Financeiro: nada foi trocado !!!"));
    // A company numbers its documents on its own counter, so the chosen one may
    // already hold a document of this number, live or sent to the history:
    // moved there, the two would be one (its header twice, their items, grid
    // and serial rows together; the history joins a document's items by
    // number and company when it moves them). Read under lock, so no
    // workstation stores one of that number there before the switch commits.
    if (EmpresaEscolhida != EmpresaDocumento) {
      const ParametrosSql naEscolhida{{QStringLiteral("empresa"), EmpresaEscolhida}, {QStringLiteral("numero"), Numero}};
      for (const QString& t : TabelasDoNumero(cabecalho, detalhe))
        if (!LinhasComParametros(rede, QStringLiteral("select recno from ") + t + ondeDocumento +
                                           QStringLiteral(" limit 1 for update"),
                                 naEscolhida)
                 .isEmpty())
          throw ERecusaLancamento(UsuarioLogado + QStringLiteral(", a empresa [") + EmpresaEscolhida +
                                  QStringLiteral("] já tem um documento de número [") + Numero +
                                  QStringLiteral("]: nada foi trocado !!!"));
    }
    QList<ItemTroca> itens;
    {
      TZQuery q(rede);
      AbreConsultaParametros(&q, rede,
                             QStringLiteral("select codigo,qtde*if(qtderelacionada>0,qtderelacionada,1),tipo,"
                                            "coalesce(empresabaixa,''),coalesce(lote,''),coalesce(codigofornecedor,''),"
                                            "recno from ") +
                                 detalhe + ondeDocumento + QStringLiteral(" order by recno for update"),
                             doDocumento);
      for (q.First(); !q.Eof(); q.Next())
        itens << ItemTroca{q.Fields(0)->AsString(),          q.Fields(2)->AsString(),
                           q.Fields(3)->AsString(),          q.Fields(4)->AsString().trimmed(),
                           q.Fields(5)->AsString().trimmed(), q.Fields(1)->AsFloat(),
                           q.Fields(6)->AsLargeInt()};
    }
    // Neither a header nor an item in the company: the document left it before
    // "Siga" (while the dialog was open), and a switch of nothing is no success.
    if (recno.isEmpty() && itens.isEmpty()) saiuDaEmpresa();
    for (ItemTroca& i : itens) {
      const QList<QStringList> produto =
          LinhasComParametros(rede,
                              QStringLiteral("select tipoproduto from estoque where empresa=:empresa and codigo=:codigo "
                                             "limit 1 for update"),
                              {{QStringLiteral("empresa"), EmpresaEscolhida}, {QStringLiteral("codigo"), i.codigo}});
      if (!produto.isEmpty()) i.servico = produto[0].value(0) == QStringLiteral("Serviço");
      if (produto.isEmpty())
        throw ERecusaLancamento(
            UsuarioLogado + QStringLiteral(" não foi encontrado o ítem [") + i.codigo + QStringLiteral("] na empresa [") +
            EmpresaEscolhida + QStringLiteral("] ") +
            QStringLiteral("não vai ser possível trocar para esta empresa até que o ítem seja incluído no cadastro "
                           "de estoque para essa empresa !!!"));
    }
    // Each item that took its stock from its own company gives it back there and
    // takes it from the new one (the reverse for entry types).
    QList<MovimentoPrevisto> movimentos;
    for (const ItemTroca& i : itens) {
      if (!i.empresaBaixa.isEmpty()) continue;  // its stock came from another company
      const bool saida = !i.tipo.isEmpty() && TiposSaidaEstoque.contains(i.tipo);
      movimentos << MovimentoPrevisto{EmpresaDocumento, i.codigo, i.qtde, i.tipo,
                                      saida ? QStringLiteral("+") : QStringLiteral("-")}
                 << MovimentoPrevisto{EmpresaEscolhida, i.codigo, i.qtde, i.tipo,
                                      saida ? QStringLiteral("-") : QStringLiteral("+")};
    }
    // Where a balance may not go negative, what leaves either company is
    // checked on its row under lock: another workstation may have sold those
    // units since the document was read.
    if (!EstoqueNegativo)
      ConfereSaidasTravadas(movimentos,
                            UsuarioLogado + QStringLiteral(", não é possível trocar para a empresa [") +
                                EmpresaEscolhida + QStringLiteral("]: "),
                            rede);
    for (const MovimentoPrevisto& m : movimentos)
      MovimentaSaldoEstoque(QString(), m.Empresa, QStringLiteral("codigo"), m.Codigo, m.Qtde, m.Tipo, m.Operacao);
    // The batch, grid and serial balances the items moved go with their stock.
    // A document "switched" to its own company moves nothing there either.
    if (EmpresaEscolhida != EmpresaDocumento) {
      QList<ItemMovido> movidos;
      for (const ItemTroca& i : itens) {
        const QString direcao = DirecaoMovimento(i.tipo, QString());
        if (!i.empresaBaixa.isEmpty() || i.servico || direcao.isEmpty()) continue;
        movidos << ItemMovido{i.recno, i.codigo, i.tipo, i.lote, i.serial, i.qtde, direcao == QLatin1String("-")};
      }
      QList<LinhaDocumento> linhas;
      for (const ItemTroca& i : itens) linhas.append({i.recno, i.codigo});
      const TrocaSubsaldos troca{rede, EmpresaDocumento, EmpresaEscolhida, Numero, TabelaDetalhe,
                                 UsuarioLogado + QStringLiteral(", não é possível trocar para a empresa [") +
                                     EmpresaEscolhida + QStringLiteral("]: ")};
      troca.lotes(movidos);
      troca.grades(movidos, linhas);
      troca.seriais(movidos);
    }
    ExecutaSqlLancamento(QStringLiteral("update ") + detalhe +
                             QStringLiteral(" set Empresa=:nova where Empresa=:empresa and Numero=:numero"),
                         {{QStringLiteral("nova"), EmpresaEscolhida}, doDocumento[0], doDocumento[1]}, rede);
    if (!recno.isEmpty())
      ExecutaSqlLancamento(QStringLiteral("update ") + cabecalho + QStringLiteral(" set Empresa=:nova where recno=:recno"),
                           {{QStringLiteral("nova"), EmpresaEscolhida}, {QStringLiteral("recno"), recno}}, rede);
    // Its delivery (and so its assembly rows) goes with it: left under the old
    // company it named a number no movement holds there, listed for the driver
    // with no customer, and no longer held the document back from being deleted.
    if (EmpresaEscolhida != EmpresaDocumento)
      ExecutaSqlLancamento(QStringLiteral("update etentrega set empresa=:nova where empresa=:empresa and numero=:numero"),
                           {{QStringLiteral("nova"), EmpresaEscolhida}, doDocumento[0], doDocumento[1]}, rede);
    // The documents that name it with its company (a transfer's other
    // document, the till's internal entry and exit of a sale) name the new one.
    if (cabecalho.compare(QLatin1String("venda"), Qt::CaseInsensitive) == 0)
      ExecutaSqlLancamento(QStringLiteral("update venda set empresapar=:nova where placa=:numero and empresapar=:antiga"),
                           {{QStringLiteral("nova"), EmpresaEscolhida},
                            {QStringLiteral("numero"), Numero},
                            {QStringLiteral("antiga"), EmpresaDocumento}},
                           rede);
  };
  try {
    ExecutaLancamento(troca, rede);
  } catch (const ERecusaLancamento& e) {
    return e.mensagem();  // nothing of the switch was written
  }
  return QString();
}
