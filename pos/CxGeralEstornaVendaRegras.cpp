#include "pos/CxGeralEstornaVendaRegras.h"

#include <QRegularExpression>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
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

// The item columns copied from the stored item, as they are named in vendadet.
const char* const kCopiados[] = {
    "codigo",      "codigofornecedor", "descricao",  "detalhada",           "unidade",  "total",   "icms",
    "reducaobase", "precovenda",       "vldesconto", "vlacrescimo",         "qtde",     "sittrib", "desconto",
    "acrescimo",   "comissao",         "vlcomissao", "classificacaofiscal", "vendedor", "numero",  "empresabaixa"};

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
}  // namespace

QString NumeroEstornoInicial(const QString& Maquina, const QString& AnoCurto) {
  if (Maquina.isEmpty()) return QStringLiteral("VN-00000000/00") + AnoCurto;
  return QStringLiteral("VN-00000000/") + Maquina;
}

VendaEstornada LocalizaVendaEstorno(const QString& Empresa, const QString& Numero, TZConnection* Rede) {
  TZConnection* rede = Rede ? Rede : &KvDb->Rede;
  const recibo::Registro v(rede, QStringLiteral("select Cliente,Vendedor from venda where Empresa=") + q(Empresa) +
                                     QStringLiteral(" and Numero=") + q(Numero) + QStringLiteral(" limit 0,1"));
  if (!v.Existe()) return {};
  return {true, v[QStringLiteral("cliente")], v[QStringLiteral("vendedor")]};
}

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

bool EstornaVenda(TCaixaDb& Db, const QString& Empresa, const QString& Numero, const VendaEstornada& Venda) {
  TZConnection* rede = Db.Sessao().Rede ? Db.Sessao().Rede : &KvDb->Rede;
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
  TZQuery itens(rede);
  AbreConsulta(&itens, rede,
               QStringLiteral("select * from  vendadet where Empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                   q(Numero) + QStringLiteral(" order by recno"));
  // The items as copied: the removal finds them so, under lock, or removes nothing.
  QStringList recnos, copiados;
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      recnos << recibo::Txt(itens, QStringLiteral("recno"));
      copiados << itemEstornado(itens);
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
      Db.BalcaoMaq.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("C"));
      Db.BalcaoMaq.FieldByName(QStringLiteral("tipoproduto"))->SetAsString(tipoProduto.left(1));
      daEmpresaDoEstoque(Db.BalcaoMaq, estoques);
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
                                 QStringLiteral("select recno from venda where empresa=:e and Numero=:d for update"),
                                 doc);
          if (cabecalho.IsEmpty()) {
            recusa = TextoVendaJaEstornada(Db.Sessao().Apelido(), Numero);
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
          if (agora != copiados || recnosDe(internosAgora) != recnosDe(internos)) {
            recusa = TextoVendaMudouNoEstorno(Db.Sessao().Apelido(), Numero);
            throw EAbort();
          }
          ExcluiInternosDoDocumento(rede, internos);
          for (const QString& recno : recnos) ExcluiItemMovimento(QStringLiteral("vendadet"), recno, QString(), rede);
          ExecutaSqlLancamento(QStringLiteral("delete from venda where empresa=:e and Numero=:d"), doc, rede);
          ExecutaSqlLancamento(QStringLiteral("delete from vendadet where empresa=:e and Numero=:d"), doc, rede);
          // The sale's own entries only: 123 reaches none of 1234's.
          const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d"));
          ExecutaSqlLancamento(QStringLiteral("delete from recpag where empresa=:e and ") + proprias, doc, rede);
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
