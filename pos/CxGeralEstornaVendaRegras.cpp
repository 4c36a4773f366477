#include "pos/CxGeralEstornaVendaRegras.h"

#include <QRegularExpression>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/CasasDecimais.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
using sqltexto::q;

// The documents of venda the reversal takes: the stored sales.
const QString kVendaEstornavel = QStringLiteral("Tipo='1'");

// The item columns copied from the stored item, as they are named in vendadet;
// a line in a related unit keeps the units it holds (a box of 12 paid again
// takes 12 from the stock, as the reversal gave 12 back), and a line of a batch
// keeps its batch (paid again it takes its units from the batch the reversal
// gave them back to, and the undoing of that sale gives them back there).
const char* const kCopiados[] = {
    "codigo",      "codigofornecedor", "descricao",  "detalhada",           "unidade",  "total",   "icms",
    "reducaobase", "precovenda",       "vldesconto", "vlacrescimo",         "qtde",     "sittrib", "desconto",
    "acrescimo",   "comissao",         "vlcomissao", "classificacaofiscal", "vendedor", "numero",  "empresabaixa",
    "qtderelacionada", "lote"};

// Puts the sale in progress back as it was before the copy: the rows added
// after Ultimo taken out, the client and seller restored.
void desfazCopia(TCaixaDb& db, qlonglong ultimo, const QString& cliente, const QString& vendedor) {
  if (db.BalcaoMaq.State() != dsBrowse && db.BalcaoMaq.Active()) db.BalcaoMaq.Cancel();
  ExecutaSql(
      QStringLiteral("delete from ") + db.TabelaItens() + QStringLiteral(" where recno>") + QString::number(ultimo),
      db.ConexaoLocal());
  db.Venda.Cliente = cliente;
  db.Venda.Vendedor = vendedor;
  ExecutaSql(QStringLiteral("update ") + db.TabelaCabecalho() + QStringLiteral(" set vendedor=") + q(vendedor) +
                 QStringLiteral(",cliente=") + q(cliente),
             db.ConexaoLocal());
  db.AbreItens();
  db.SomaCaixa();
}
// What the removal compares of an item against the copy: the line, its product,
// quantity and serial.
QString itemEstornado(const TDataSet& Item) {
  return QStringList{recibo::Txt(Item, QStringLiteral("recno")), recibo::Txt(Item, QStringLiteral("codigo")),
                     recibo::Txt(Item, QStringLiteral("qtde")), recibo::Txt(Item, QStringLiteral("qtderelacionada")),
                     recibo::Txt(Item, QStringLiteral("codigofornecedor")), recibo::Txt(Item, QStringLiteral("tipo"))}
      .join(u'|');
}
// The products each other company's stock gave the sale: the items of the
// sale's internal exits written in that company, as "COMPANY|code".
QSet<QString> estoquesDeOutrasEmpresas(TZConnection* Rede, const QString& Empresa,
                                       const QList<DocumentoParInterno>& Internos) {
  QSet<QString> r;
  for (const DocumentoParInterno& d : Internos) {
    if (!d.Numero.startsWith(QLatin1String("SI")) ||
        d.Empresa.trimmed().compare(Empresa.trimmed(), Qt::CaseInsensitive) == 0)
      continue;
    TZQuery i(Rede);
    AbreConsultaParametros(&i, Rede, QStringLiteral("select codigo from vendadet where numero=:n and empresa=:e"),
                           {{QStringLiteral("n"), d.Numero}, {QStringLiteral("e"), d.Empresa}});
    for (i.First(); !i.Eof(); i.Next())
      r.insert(d.Empresa.trimmed().toUpper() + u'|' + recibo::Txt(i, QStringLiteral("codigo")));
  }
  return r;
}
// The stored item of a sale as the till entered it: the posting marks the
// description of an item taken from another company's stock with that company
// (" [Emp=FILIAL]"); when that company's internal exit of the sale holds the
// product, the copy takes its stock from there again and loses the mark, which
// the payment writes anew.
void daEmpresaDoEstoque(TDataSet& Copia, const QSet<QString>& Estoques) {
  static const QRegularExpression marca(QStringLiteral(" \\[Emp=([^\\]]+)\\]$"));
  TField* detalhada = Copia.FindField(QStringLiteral("detalhada"));
  if (!detalhada) return;
  const QRegularExpressionMatch m = marca.match(detalhada->AsString());
  if (!m.hasMatch()) return;
  const QString empresa = m.captured(1).trimmed();
  if (!Estoques.contains(empresa.toUpper() + u'|' + Copia.FieldByName(QStringLiteral("codigo"))->AsString())) return;
  Copia.FieldByName(QStringLiteral("empresabaixa"))->SetAsString(empresa);
  detalhada->SetAsString(detalhada->AsString().left(m.capturedStart()));
}
// The return the payment wrote for the goods the customer gave back: the "7"
// document of the sale's company its object names (a sale kept under a new
// number for a new note names it still), with its items in order.
struct ItemDevolvido {
  QString Recno, Codigo;
  double Qtde = 0;  // the server's number: a fraction read as text would carry the decimal comma
  QString EmpresaBaixa;
  bool operator==(const ItemDevolvido&) const = default;
};
struct DevolucaoDaVenda {
  QString Recno, Numero;
  QList<ItemDevolvido> Itens;
  bool operator==(const DevolucaoDaVenda&) const = default;
};
DevolucaoDaVenda devolucaoDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero,
                                  const QString& Trava = QString()) {
  DevolucaoDaVenda r;
  TZQuery c(Rede);
  AbreConsultaParametros(&c, Rede,
                         QStringLiteral("select v.recno,v.numero from venda s join venda v on v.empresa=s.empresa and "
                                        "v.numero=s.placa where s.empresa=:e and s.numero=:d and s.placa like 'DV%' and "
                                        "v.tipo='7'") +
                             Trava,
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}});
  if (c.IsEmpty()) return r;
  r.Recno = recibo::Txt(c, QStringLiteral("recno"));
  r.Numero = recibo::Txt(c, QStringLiteral("numero"));
  TZQuery i(Rede);
  AbreConsultaParametros(&i, Rede,
                         QStringLiteral("select recno,codigo,qtde,empresabaixa from vendadet where empresa=:e and "
                                        "numero=:n order by recno") +
                             Trava,
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), r.Numero}});
  for (i.First(); !i.Eof(); i.Next())
    r.Itens << ItemDevolvido{recibo::Txt(i, QStringLiteral("recno")), recibo::Txt(i, QStringLiteral("codigo")),
                             i.FieldByName(QStringLiteral("qtde"))->AsFloat(),
                             recibo::Txt(i, QStringLiteral("empresabaixa"))};
  return r;
}
// A stored item the customer gave back ("X"), put back onto the till as given
// back: without the "[Troca] " the posting put before its description, without
// commission, and from the stock company its line of the return went into (the
// first line of that product and quantity not yet taken; none when it is the
// sale's own company).
void comoDevolvido(TDataSet& Copia, const QString& Empresa, const QList<ItemDevolvido>& ItensDevolucao,
                   QSet<int>& Tomados) {
  Copia.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("D"));
  Copia.FieldByName(QStringLiteral("imprimiu"))->SetAsString(QStringLiteral("T"));
  for (const char* c : {"comissao", "vlcomissao"})
    if (TField* f = Copia.FindField(QString::fromLatin1(c))) f->SetAsFloat(0);
  if (TField* detalhada = Copia.FindField(QStringLiteral("detalhada")))
    if (detalhada->AsString().startsWith(QLatin1String("[Troca] ")))
      detalhada->SetAsString(detalhada->AsString().mid(8));
  const QString codigo = Copia.FieldByName(QStringLiteral("codigo"))->AsString();
  const double qtde = Copia.FieldByName(QStringLiteral("qtde"))->AsFloat();
  for (int k = 0; k < ItensDevolucao.size(); ++k) {
    const ItemDevolvido& l = ItensDevolucao[k];
    if (Tomados.contains(k) || l.Codigo != codigo || ComparaNasCasas(l.Qtde, qtde, 4) != 0) continue;
    Tomados.insert(k);
    const QString empresa = l.EmpresaBaixa.trimmed();
    if (TField* baixa = Copia.FindField(QStringLiteral("empresabaixa")))
      baixa->SetAsString(empresa.compare(Empresa.trimmed(), Qt::CaseInsensitive) == 0 ? QString() : empresa);
    return;
  }
}
// The sale's own receivables (123's, none of 1234's), in order, each as what a
// settlement changes of it; with Trava, under their row locks.
QStringList lancamentosDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero, bool Trava) {
  static const char* const colunas[] = {"recno",       "documento",      "tipo",          "tipolancamento",
                                        "clienteconta", "formapagamento", "valorprevisto", "valorreal",
                                        "datapagamento", "conciliado"};
  TZQuery l(Rede);
  AbreConsultaParametros(&l, Rede,
                         QStringLiteral("select * from recpag where empresa=:e and ") +
                             CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")) +
                             QStringLiteral(" order by recno") + (Trava ? QStringLiteral(" for update") : QString()),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}});
  QStringList r;
  for (l.First(); !l.Eof(); l.Next()) {
    QStringList linha;
    for (const char* c : colunas) linha << recibo::Txt(l, QString::fromLatin1(c));
    r << linha.join(u'|');
  }
  return r;
}
// The document of the first receivable not as read (settled, changed or
// removed since, or added meanwhile); empty when all are as read.
QString parcelaMudada(const QStringList& Lidas, const QStringList& Agora) {
  const auto documento = [](const QString& Linha) { return Linha.section(u'|', 1, 1); };
  for (const QString& l : Lidas)
    if (!Agora.contains(l)) return documento(l);
  for (const QString& a : Agora)
    if (!Lidas.contains(a)) return documento(a);
  return {};
}
}  // namespace

QString NumeroEstornoInicial(const QString& Maquina, const QString& AnoCurto) {
  if (Maquina.isEmpty()) return QStringLiteral("VN-00000000/00") + AnoCurto;
  return QStringLiteral("VN-00000000/") + Maquina;
}

VendaEstornada LocalizaVendaEstorno(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  // A sale only: a dispatch, a return, a cancelled sale or an internal exit of
  // that number is no sale to take back onto the till and pay again.
  const recibo::Registro v(Rede,
                           QStringLiteral("select Cliente,Vendedor,nf from venda where Empresa=:e and Numero=:n and ") +
                               kVendaEstornavel + QStringLiteral(" limit 0,1"),
                           {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  if (!v.Existe()) return {};
  return {true, v[QStringLiteral("cliente")], v[QStringLiteral("vendedor")],
          lancamentosDaVenda(Rede, Empresa, Numero, false), v[QStringLiteral("nf")].trimmed()};
}

bool NotaImpedeEstorno(const QString& Nota) { return TextoParaInteiro(Nota.trimmed()) > 0; }

QString TextoVendaNaoEncontrada(const QString& Numero) {
  return QStringLiteral("A Venda de Número ") + Numero + QStringLiteral(" não foi Encontrada ") +
         QStringLiteral("no Movimento de Estoque + Venda, Portanto não vai ser possível o ") +
         QStringLiteral("estorno.");
}

QString TextoPerguntaEstorno(const QString& Numero, const QString& Cliente) {
  return QStringLiteral("Deseja realmente estornar a venda de número ") + Numero + QStringLiteral(", ") +
         QStringLiteral("Cliente [ ") + Cliente + QStringLiteral(" ]");
}

QString TextoVendaJaEstornada(const QString& Apelido, const QString& Numero) {
  return Apelido + QStringLiteral(", a venda ") + Numero +
         QStringLiteral(" já foi estornada em outra estação; nada foi estornado aqui !!!");
}

QString TextoVendaMudouNoEstorno(const QString& Apelido, const QString& Numero) {
  return Apelido + QStringLiteral(", os ítens da venda ") + Numero +
         QStringLiteral(" foram alterados em outra estação durante o estorno; nada foi estornado, estorne de novo !!!");
}

QString TextoParcelaMudouNoEstorno(const QString& Apelido, const QString& Numero, const QString& Parcela) {
  return Apelido + QStringLiteral(", a parcela [") + Parcela + QStringLiteral("] da venda ") + Numero +
         QStringLiteral(" foi baixada ou alterada em outra estação; nada foi estornado !!!");
}

QString TextoVendaComNotaNoEstorno(const QString& Apelido, const QString& Numero) {
  return Apelido + QStringLiteral(", a venda ") + Numero +
         QStringLiteral(" já tem número de nota fiscal e não pode ser estornada, deve ser cancelada; nada foi "
                        "estornado !!!");
}

bool EstornaVenda(TCaixaDb& Db, const QString& Empresa, const QString& Numero, const VendaEstornada& Venda) {
  TZConnection* rede = Db.Sessao().Rede;
  // The receivables as the cashier was shown the sale: one received or changed
  // since at another workstation (the office settling an instalment) is not
  // deleted with it.
  const QStringList lancamentos =
      Venda.Lancamentos ? *Venda.Lancamentos : lancamentosDaVenda(rede, Empresa, Numero, false);
  if (!Db.BalcaoMaq.Active()) Db.AbreItens();
  const qlonglong ultimo =
      recibo::Registro(Db.ConexaoLocal(), QStringLiteral("select coalesce(max(recno),0) as ultimo from ") +
                                              Db.TabelaItens())[QStringLiteral("ultimo")]
          .toLongLong();
  const QString clienteAntes = Db.Venda.Cliente, vendedorAntes = Db.Venda.Vendedor;
  Db.Venda.Cliente = Venda.Cliente;
  Db.Venda.Vendedor = Venda.Vendedor;
  ExecutaSql(QStringLiteral("update ") + Db.TabelaCabecalho() + QStringLiteral(" set vendedor=") + q(Venda.Vendedor) +
                 QStringLiteral(",cliente=") + q(Venda.Cliente),
             Db.ConexaoLocal());
  // The till's internal entries and exits of the sale, and the other companies'
  // stock its items came from.
  const QList<DocumentoParInterno> internos = InternosDoDocumento(rede, Empresa, Numero);
  const QSet<QString> estoques = estoquesDeOutrasEmpresas(rede, Empresa, internos);
  const DevolucaoDaVenda devolucao = devolucaoDaVenda(rede, Empresa, Numero);
  QSet<int> devolvidosTomados;
  TZQuery itens(rede);
  AbreConsulta(&itens, rede,
               QStringLiteral("select * from  vendadet where Empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                   q(Numero) + QStringLiteral(" order by recno"));
  // The items as copied: the removal finds them so, under lock, or removes nothing.
  QStringList recnos, copiados;
  QSet<QString> devolvidos;
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      recnos << recibo::Txt(itens, QStringLiteral("recno"));
      const QString tipoItem = recibo::Txt(itens, QStringLiteral("tipo")).trimmed().toUpper();
      const bool devolvido = tipoItem == u"X";
      if (devolvido) devolvidos.insert(recnos.last());
      copiados << itemEstornado(itens);
      // A line removed from the document before it became this sale (an order's
      // item taken out) was neither sold nor paid: it goes with the sale and
      // does not come back onto the till to be paid.
      if (tipoItem == u"R") continue;
      const QString empresaItem = recibo::Txt(itens, QStringLiteral("empresa"));
      const QString tipoProduto = recibo::Registro(
          rede, QStringLiteral("select tipoproduto from estoque where empresa=") + q(empresaItem) +
                    QStringLiteral(" and codigo=") + q(recibo::Txt(itens, QStringLiteral("codigo"))) +
                    QStringLiteral(" limit 0,1"))[QStringLiteral("tipoproduto")];
      Db.IncluiItem();
      for (const char* c : kCopiados) {
        const QString campo = QString::fromLatin1(c);
        TField* destino = Db.BalcaoMaq.FindField(campo);
        TField* origem = itens.FindField(campo);
        if (destino && origem) destino->SetAsString(origem->AsString());
      }
      Db.BalcaoMaq.FieldByName(QStringLiteral("tipoproduto"))->SetAsString(tipoProduto.left(1));
      if (devolvido) {
        comoDevolvido(Db.BalcaoMaq, Empresa, devolucao.Itens, devolvidosTomados);
      } else {
        Db.BalcaoMaq.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("C"));
        daEmpresaDoEstoque(Db.BalcaoMaq, estoques);
      }
      Db.BalcaoMaq.Post();
    }
  } catch (const EAbort&) {
    // An item the rules refused (told by them): nothing of the sale changes.
    desfazCopia(Db, ultimo, clienteAntes, vendedorAntes);
    return false;
  } catch (...) {
    desfazCopia(Db, ultimo, clienteAntes, vendedorAntes);
    throw;
  }
  itens.Close();
  const ParametrosSql doc{{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}};
  QString recusa;
  try {
    ExecutaLancamento(
        [&] {
          recusa.clear();
          // The sale and its items read again under lock: a till that reversed it
          // meanwhile, or an office that changed its items, leaves this one nothing
          // to give back.
          TZQuery cabecalho(rede);
          AbreConsultaParametros(&cabecalho, rede,
                                 QStringLiteral("select recno,nf,cliente,valorfidelidade from venda where empresa=:e and "
                                                "Numero=:d and ") +
                                     kVendaEstornavel + QStringLiteral(" for update"),
                                 doc);
          if (cabecalho.IsEmpty()) {
            recusa = TextoVendaJaEstornada(Db.Sessao().Apelido(), Numero);
            throw EAbort();
          }
          // Its note as stored now: one issued at another workstation since the
          // sale was found is cancelled, not reversed.
          if (NotaImpedeEstorno(recibo::Txt(cabecalho, QStringLiteral("nf")))) {
            recusa = TextoVendaComNotaNoEstorno(Db.Sessao().Apelido(), Numero);
            throw EAbort();
          }
          TZQuery travados(rede);
          AbreConsultaParametros(&travados, rede,
                                 QStringLiteral("select * from vendadet where empresa=:e and Numero=:d order by recno "
                                                "for update"),
                                 doc);
          QStringList agora;
          for (travados.First(); !travados.Eof(); travados.Next()) agora << itemEstornado(travados);
          // Its internal entries and exits as read for the copy, each giving its
          // own company's stock back.
          const QList<DocumentoParInterno> internosAgora = InternosDoDocumento(rede, Empresa, Numero);
          const auto recnosDe = [](const QList<DocumentoParInterno>& l) {
            QList<qint64> r;
            for (const DocumentoParInterno& d : l) r << d.Recno;
            return r;
          };
          // Its return as read for the copy, under lock.
          const bool mesmaDevolucao = devolucaoDaVenda(rede, Empresa, Numero, QStringLiteral(" for update")) == devolucao;
          if (agora != copiados || recnosDe(internosAgora) != recnosDe(internos) || !mesmaDevolucao) {
            recusa = TextoVendaMudouNoEstorno(Db.Sessao().Apelido(), Numero);
            throw EAbort();
          }
          // Its receivables as read, under lock.
          if (const QString parcela = parcelaMudada(lancamentos, lancamentosDaVenda(rede, Empresa, Numero, true));
              !parcela.isEmpty()) {
            recusa = TextoParcelaMudouNoEstorno(Db.Sessao().Apelido(), Numero, parcela);
            throw EAbort();
          }
          // They go whole, with no serial moved: one whose items still hold
          // serials (launched on it at the movement screen) would leave them
          // under a number no document holds.
          if (const QString interno = InternoComSeriais(rede, internos); !interno.isEmpty()) {
            recusa = Db.Sessao().Apelido() + QStringLiteral(" será necessário apagar os seriais associados a ") +
                     interno + QStringLiteral(" antes de estornar a venda !!!");
            throw EAbort();
          }
          // Nor one whose own NF-e was issued, nor the exchange's return with
          // its own: the authority holds it.
          QString comNota = InternoComNota(rede, internos);
          if (comNota.isEmpty()) comNota = DevolucaoComNota(rede, Empresa, devolucao.Numero);
          if (const QString interno = comNota; !interno.isEmpty()) {
            recusa = Db.Sessao().Apelido() +
                     QStringLiteral(" não é possível estornar a venda pois existe Nota Fiscal Eletrônica associada ao "
                                    "movimento vinculado [") +
                     interno + QStringLiteral("], será necessário fazer o cancelamento da nota !!!");
            throw EAbort();
          }
          // Nor one a delivery is scheduled for (read on its row held): its
          // goods would go back to stock while the driver still has them to
          // deliver, under a number no movement holds.
          recusa = RecusaEntregaDoDocumento(rede, Db.Sessao().Apelido(), QStringLiteral("estornar"), Empresa, Numero,
                                            true);
          if (!recusa.isEmpty()) throw EAbort();
          ExcluiInternosDoDocumento(rede, internos);
          // The loyalty bonus the sale spent goes back to its customer: paid
          // again, the sale spends it once.
          DevolveBonusFidelidade(rede, recibo::Txt(cabecalho, QStringLiteral("cliente")), Numero,
                                 Currency(recibo::Num(cabecalho, QStringLiteral("valorfidelidade"))));
          // The return goes with the stock it brought in and its till row; the
          // goods given back were no sale's, so no cancelled item records them.
          if (!devolucao.Numero.isEmpty())
            ExcluiDevolucaoDaVenda(rede, devolucao.Numero, Empresa, Numero, AutorLogDaSessao(Db.Sessao()));
          // The serials sold on its lines back on hand, each once, and their
          // sale rows gone: paid again, the sale takes them anew, where they
          // stayed sold to a sale that no longer existed.
          EstornaSeriaisVenda(Empresa, QString(), QString(), QStringLiteral("vendadet"), Numero);
          for (const QString& recno : recnos) {
            // The raw materials its sheet consumed come back with the goods:
            // paid again, the sale consumes them anew.
            if (!devolvidos.contains(recno)) ExcluiConsumoDoItemVendido(rede, Numero, recno.toLongLong());
            ExcluiItemMovimento(Db.Sessao(), QStringLiteral("vendadet"), recno,
                                devolvidos.contains(recno) ? QStringLiteral("N") : QString(), rede);
          }
          ExcluiDadosDaNotaDoMovimento(rede, QStringLiteral("venda"), Empresa, Numero);
          ExecutaSqlLancamento(QStringLiteral("delete from venda where empresa=:e and Numero=:d"), doc, rede);
          ExecutaSqlLancamento(QStringLiteral("delete from vendadet where empresa=:e and Numero=:d"), doc, rede);
          // The sale's own entries only: 123 reaches none of 1234's.
          const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d"));
          ExcluiLancamentosComRateio(rede, QStringLiteral("empresa=:e and ") + proprias, doc);
          ExecutaSqlLancamento(QStringLiteral("delete from caixa where empresa=:e and ") + proprias, doc, rede);
        },
        rede);
  } catch (const EAbort&) {
    desfazCopia(Db, ultimo, clienteAntes, vendedorAntes);
    if (recusa.isEmpty()) throw;
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  } catch (...) {
    desfazCopia(Db, ultimo, clienteAntes, vendedorAntes);
    throw;
  }
  GravaLog(AutorLogDaSessao(Db.Sessao()), QStringLiteral("ESTORNO"), QStringLiteral("Estorno de [") + Numero + u']');
  Db.SomaCaixa();
  return true;
}
