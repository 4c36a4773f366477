#include "pos/CxGeralEstornaVendaRegras.h"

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
}  // namespace

QString NumeroEstornoInicial(const QString& Maquina, const QString& AnoCurto) {
  if (Maquina.isEmpty()) return QStringLiteral("VN-00000000/00") + AnoCurto;
  return QStringLiteral("VN-00000000/") + Maquina;
}

VendaEstornada LocalizaVendaEstorno(const QString& Empresa, const QString& Numero) {
  const recibo::Registro v(&KvDb->Rede, QStringLiteral("select Cliente,Vendedor from venda where Empresa=") +
                                            q(Empresa) + QStringLiteral(" and Numero=") + q(Numero) +
                                            QStringLiteral(" limit 0,1"));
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

bool EstornaVenda(TCaixaDb& Db, const QString& Empresa, const QString& Numero, const VendaEstornada& Venda) {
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
  TZQuery itens(&KvDb->Rede);
  AbreConsulta(&itens, &KvDb->Rede,
               QStringLiteral("select * from  vendadet where Empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                   q(Numero) + QStringLiteral(" order by recno"));
  QStringList recnos;
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      recnos << recibo::Txt(itens, QStringLiteral("recno"));
      const QString empresaItem = recibo::Txt(itens, QStringLiteral("empresa"));
      const QString tipoProduto = recibo::Registro(
          &KvDb->Rede, QStringLiteral("select tipoproduto from estoque where empresa=") + q(empresaItem) +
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
  try {
    ExecutaLancamento([&] {
      for (const QString& recno : recnos) ExcluiItemMovimento(QStringLiteral("vendadet"), recno, QString());
      ExecutaSql(QStringLiteral("delete from venda where empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                 q(Numero));
      ExecutaSql(QStringLiteral("delete from vendadet where empresa=") + q(Empresa) + QStringLiteral(" and Numero=") +
                 q(Numero));
      // The sale's own entries only: 123 reaches none of 1234's.
      const ParametrosSql doc{{QStringLiteral("e"), Empresa}, {QStringLiteral("d"), Numero}};
      const QString proprias = CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d"));
      ExecutaSqlLancamento(QStringLiteral("delete from recpag where empresa=:e and ") + proprias, doc);
      ExecutaSqlLancamento(QStringLiteral("delete from caixa where empresa=:e and ") + proprias, doc);
    });
  } catch (...) {
    desfazCopia(Db, ultimo, clienteAntes, vendedorAntes);
    throw;
  }
  GravaLog(QStringLiteral("ESTORNO"), QStringLiteral("Estorno de [") + Numero + u']');
  Db.SomaCaixa();
  return true;
}
