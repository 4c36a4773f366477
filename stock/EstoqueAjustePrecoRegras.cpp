// The price adjustment list.
#include "stock/EstoqueAjustePrecoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// The functions below return an AvisoAjuste with empty text when there is nothing to report. Foco
// names the edit to return to, and is empty when none applies.
AvisoAjuste avisoPreco(const QString& Texto, const QString& Foco = QString()) {
  AvisoAjuste a;
  a.Texto = Texto;
  a.Foco = Foco;
  return a;
}

QString dinheiroPreco(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// The list's connection: this workstation's own database, the shared one when it has none.
TZConnection* conexaoPreco(const SessaoPrograma& Sessao) { return EscolheConexao(Sessao.Local, Sessao.Rede); }

// Writes to the list go through here so that they reach the same database the list is read from.
// Statements on estoque pass no connection of their own, so the two must not be mixed.
void executaPreco(const SessaoPrograma& Sessao, const QString& Sql, const ParametrosSql& P = {}) {
  ExecutaSqlLancamento(Sql, P, conexaoPreco(Sessao));
}

// A new price as typed ("12,50", "1.234,50"; the screen turns a typed "." into ","):
// empty reads as 0, which the caller refuses as not above 0; text that is no number
// the Brazilian way is refused naming the field, never reread (a "." dropped would
// make "12.50" a price of 1.250,00).
bool lePrecoNovo(const QString& Apelido, const QString& Texto, double* Valor, QString* Recusa) {
  *Valor = 0;
  // True with a value of 0 is therefore a normal result, and each caller has to test for a price
  // above 0 itself.
  if (Texto.trimmed().isEmpty()) return true;
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{4, 999999999.9999, true});
  if (!n.Valido) {
    *Recusa = TextoNumeroRecusado(Apelido, QStringLiteral("R$ Novo"), n);
    // On a refusal the value stays 0 and Recusa holds the text to show. On success Recusa is not
    // touched.
    return false;
  }
  *Valor = n.Valor;
  return true;
}

}  // namespace

// Each machine name has its own table, so lists stay apart even when they live in the shared
// database. A table name cannot be bound as a parameter and goes into the SQL as text, hence
// NomeSqlSeguro.
QString TabelaAjustePreco(const SessaoPrograma& Sessao) {
  return NomeSqlSeguro(QStringLiteral("ajustepreco") + Sessao.Maquina);
}

QList<LinhaAjustePreco> LinhasAjustePreco(const SessaoPrograma& Sessao, const QString& Ordem) {
  // Without a chosen order the newest rows come first. With one, recno breaks the ties, so rows
  // with equal values keep a fixed order between refreshes. The order becomes part of the SQL text
  // and so passes through OrdemAjuste first.
  const QString ordem = Ordem.isEmpty() ? QStringLiteral("recno desc") : OrdemAjuste(Ordem) + QStringLiteral(",recno desc");
  QList<LinhaAjustePreco> r;
  for (const Registro& l :
       registros(QStringLiteral("select * from ") + TabelaAjustePreco(Sessao) + QStringLiteral(" order by ") + ordem,
                 conexaoPreco(Sessao))) {
    LinhaAjustePreco x;
    x.Recno = l[QStringLiteral("recno")].toLongLong();
    x.Codigo = l[QStringLiteral("codigo")];
    x.Descricao = l[QStringLiteral("descricao")];
    x.CodigoFornecedor = l[QStringLiteral("codigofornecedor")];
    x.Empresa = l[QStringLiteral("empresa")];
    x.PrecoAtual = l.num(QStringLiteral("precoatual"));
    x.PrecoNovo = l.num(QStringLiteral("preconovo"));
    // This is the recno of the product in estoque, while Recno above numbers the row within the
    // list. AplicaAjustePreco finds the product by this one; editing and deleting list rows use
    // the other.
    x.IdEstoque = l[QStringLiteral("id_estoque")].toLongLong();
    r.append(x);
  }
  return r;
}

// Takes the company from the row with the highest recno, the one added last.
QString EmpresaAjustePreco(const SessaoPrograma& Sessao) {
  return valor(QStringLiteral("select empresa from ") + TabelaAjustePreco(Sessao) +
                   QStringLiteral(" order by recno desc limit 1"),
               conexaoPreco(Sessao));
}

// Tries the text as a product key first and as a supplier code of the company second, so a
// product's own code wins when the same text is both.
ProdutoPreco PegaPreco(const QString& Codigo, const QString& Empresa) {
  const QString colunas =
      QStringLiteral("select recno,CodigoFornecedor,Descricao,precovenda,ativo,codigo from estoque where ");
  ProdutoPreco r;
  // Remembers which search found the product, because the inactive check below applies only to the
  // first.
  bool porCodigo = true;
  Registro p = registro(colunas + chaveProduto(Codigo, Empresa));
  if (p.vazio()) {
    porCodigo = false;
    // Several products may share a supplier code; one row is taken, with no order stated.
    p = registro(colunas + QStringLiteral("codigofornecedor=") + q(Codigo) + QStringLiteral(" and empresa=") +
                 q(Empresa) + QStringLiteral(" limit 1"));
  }
  if (p.vazio()) {
    r.Aviso = avisoPreco(QStringLiteral("Código não encontrado !!!"), QStringLiteral("EdCodigo"));
    return r;
  }
  // Spaces and case are ignored, so " n" counts as inactive. A value other than N, including an
  // empty one, counts as active.
  if (porCodigo && p[QStringLiteral("ativo")].trimmed().toUpper() == u"N") {
    r.Aviso = avisoPreco(QStringLiteral("produto [") + p[QStringLiteral("codigo")] + QStringLiteral("] [") +
                             p[QStringLiteral("descricao")] +
                             QStringLiteral("] está inativo não pode ser alterado preço !!!"),
                         QStringLiteral("EdCodigo"));
    return r;
  }
  // Recno is filled only on success. IncluiPrecoAjuste relies on this and treats an empty Recno as
  // a product that was not found.
  r.Recno = p[QStringLiteral("recno")];
  r.Codigo = p[QStringLiteral("codigo")];
  r.Descricao = p[QStringLiteral("descricao")];
  r.CodigoFornecedor = p[QStringLiteral("codigofornecedor")];
  r.PrecoVenda = p.num(QStringLiteral("precovenda"));
  return r;
}

// The typed price is checked before the product, so with both wrong the user hears about the price
// first. Nothing is written unless both pass.
AvisoAjuste IncluiPrecoAjuste(const SessaoPrograma& Sessao, const ProdutoPreco& Produto, const QString& NovoPreco,
                              const QString& Empresa) {
  double novo = 0;
  QString recusa;
  if (!lePrecoNovo(Sessao.Apelido(), NovoPreco, &novo, &recusa))
    return avisoPreco(recusa, QStringLiteral("EdPrecoNovo"));
  // An empty edit arrives here as 0 and is refused with this text rather than as an invalid
  // number.
  if (!(novo > 0))
    return avisoPreco(QStringLiteral("o valor não pode ser menor ou igual a zero !!!"), QStringLiteral("EdPrecoNovo"));
  if (Produto.Recno.isEmpty())
    return avisoPreco(QStringLiteral("Código não encontrado !!!"), QStringLiteral("EdCodigo"));
  // The next number is worked out within the insert itself. The aggregate returns one row even for
  // an empty table, so the first line gets 1, and with a highest recno of 41 the new line gets 42.
  // The price stored as current is the one PegaPreco read, and it may be out of date by the time
  // the list is applied.
  executaPreco(Sessao,
               QStringLiteral("insert into ") + TabelaAjustePreco(Sessao) +
                   QStringLiteral(" (recno,empresa,codigo,Descricao,CodigoFornecedor,precoatual,id_estoque,preconovo) "
                                  "select coalesce(max(recno),0)+1,:e,:c,:d,:f,:a,:i,:n from ") +
                   TabelaAjustePreco(Sessao),
               {{QStringLiteral("e"), Empresa},
                {QStringLiteral("c"), Produto.Codigo},
                {QStringLiteral("d"), Produto.Descricao},
                {QStringLiteral("f"), Produto.CodigoFornecedor},
                {QStringLiteral("a"), double(Produto.PrecoVenda)},
                {QStringLiteral("i"), Produto.Recno.toLongLong()},
                {QStringLiteral("n"), double(Currency(novo))}});
  return {};
}

// Follows the same price rules as IncluiPrecoAjuste but names no edit to return to. Recno is the
// row's number in the list, not the product's.
AvisoAjuste AlteraPrecoNovo(const SessaoPrograma& Sessao, qint64 Recno, const QString& NovoPreco) {
  double novo = 0;
  QString recusa;
  if (!lePrecoNovo(Sessao.Apelido(), NovoPreco, &novo, &recusa)) return avisoPreco(recusa);
  if (!(novo > 0))
    return avisoPreco(Sessao.Apelido() + QStringLiteral(", preço novo não pode ser menor ou igual a zero !!!"));
  executaPreco(
      Sessao,
      QStringLiteral("update ") + TabelaAjustePreco(Sessao) + QStringLiteral(" set preconovo=:n where recno=:r"),
      {{QStringLiteral("n"), double(Currency(novo))}, {QStringLiteral("r"), Recno}});
  return {};
}

// Removes the row from the list only; the product in estoque keeps its price.
void ExcluiLinhaPreco(const SessaoPrograma& Sessao, qint64 Recno) {
  executaPreco(Sessao, QStringLiteral("delete from ") + TabelaAjustePreco(Sessao) + QStringLiteral(" where recno=:r"),
               {{QStringLiteral("r"), Recno}});
}

// Empties only this workstation's table. AplicaAjustePreco calls it once the prices are written.
void LimpaAjustePreco(const SessaoPrograma& Sessao) {
  executaPreco(Sessao, QStringLiteral("delete from ") + TabelaAjustePreco(Sessao));
}

AvisoAjuste PerguntaCapturaPreco(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa) {
  AvisoAjuste a = PerguntaCapturaAjuste(Sessao, F, Empresa);
  const QString filtro = CondicaoCapturaAjuste(F);
  // Only the text is replaced, and only when there is a filter; the other fields remain as
  // PerguntaCapturaAjuste set them. The distinction matters because a capture without a filter
  // replaces the list, while one with a filter adds to it.
  if (!filtro.isEmpty())
    a.Texto = Sessao.Apelido() + QStringLiteral(", deseja importar os produtos do arquivo de estoque = ") + filtro +
              QStringLiteral(" ?");
  return a;
}

int CapturaAjustePreco(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa,
                       const std::function<void(int, int)>& Progresso) {
  const QString filtro = CondicaoCapturaAjuste(F);
  // The products are read before the transaction on the list begins. The filter, when present, is
  // joined to the fixed conditions by " and"; without it they follow "where" directly. The
  // coalesce keeps products whose ativo is null, since a plain comparison with null would drop
  // them.
  const QList<Registro> produtos = registros(
      QStringLiteral("select recno,codigo,CodigoFornecedor,Descricao,precovenda from estoque where ") +
      (filtro.isEmpty() ? QString() : filtro + QStringLiteral(" and")) +
      QStringLiteral(" coalesce(ativo,'')<>'N' and TipoProduto='Produto' and Empresa=") + q(Empresa) +
      QStringLiteral(" order by codigo"));
  // Rows go in as multi-row inserts of at most this size: 1200 products make three statements of
  // 500, 500 and 200 rows.
  constexpr int LotePreco = 500;
  // Clearing and filling share one transaction on the list's own connection, so a failure in a
  // later batch brings the previous list back.
  ExecutaLancamento(
      [&] {
        if (filtro.isEmpty()) executaPreco(Sessao, QStringLiteral("delete from ") + TabelaAjustePreco(Sessao));
        // Must follow the delete: a cleared list gives 0 and numbering restarts at 1, while a kept
        // list continues after its highest number.
        qint64 recno = valor(QStringLiteral("select coalesce(max(recno),0) from ") + TabelaAjustePreco(Sessao),
                             conexaoPreco(Sessao))
                           .toLongLong();
        for (int i = 0; i < produtos.size(); i += LotePreco) {
          QList<QVariantList> linhas;
          for (int j = i; j < qMin(i + LotePreco, int(produtos.size())); ++j) {
            const Registro& p = produtos[j];
            // The values must stay in the order of the column list in the insert below. The last
            // one is the product's recno, saved as id_estoque. The new price is not among the
            // columns; the user supplies it later through AlteraPrecoNovo.
            linhas.append({++recno, p[QStringLiteral("codigo")], p[QStringLiteral("codigofornecedor")],
                           p[QStringLiteral("descricao")], p.num(QStringLiteral("precovenda")),
                           p[QStringLiteral("recno")].toLongLong()});
          }
          // Declared inside the loop so that each statement gets only the parameters of its own
          // batch.
          ParametrosSql par;
          const QString valores = ParametrosLinhas(linhas, par);
          executaPreco(Sessao,
                       QStringLiteral("insert into ") + TabelaAjustePreco(Sessao) +
                           QStringLiteral(" (recno,codigo,codigofornecedor,descricao,precoatual,id_estoque) values ") +
                           valores,
                       par);
          // Reports after each batch, still inside the transaction: with 1200 products the calls
          // carry 500, 1000 and 1200.
          if (Progresso) Progresso(qMin(i + LotePreco, int(produtos.size())), int(produtos.size()));
        }
      },
      conexaoPreco(Sessao));
  // Counts the products captured, not the rows now in the list. It can be 0, and without a filter
  // the list has then been emptied all the same.
  return int(produtos.size());
}

AvisoAjuste AplicaAjustePreco(const SessaoPrograma& Sessao, const std::function<void(int, int)>& Progresso) {
  // The list is read once, before the transaction, from its own connection, which may be another
  // database than the one holding estoque.
  const QList<LinhaAjustePreco> linhas = LinhasAjustePreco(Sessao);
  QStringList excluidos;
  int gravados = 0;
  try {
    ExecutaLancamento([&] {
      int feitos = 0;
      // Both results are reset inside the block, so they would describe only the last run if the
      // block were executed more than once.
      excluidos.clear();
      gravados = 0;
      for (const LinhaAjustePreco& l : linhas) {
        // The old value logged is the price this write replaces, read under
        // lock: the one the list captured may have been changed since at
        // another workstation.
        const QList<Registro> atual =
            registros(QStringLiteral("select precovenda from estoque where recno=:r for update"),
                      {{QStringLiteral("r"), l.IdEstoque}});
        // A product another workstation deleted since the capture takes no
        // price and logs no change: it is named to the user.
        if (atual.isEmpty()) {
          excluidos << l.Codigo;
          ++feitos;
          continue;
        }
        const double antigo = atual.first().num(QStringLiteral("precovenda"));
        // A row whose new price was never filled in leaves the product's price alone and does not
        // count in gravados.
        if (double(l.PrecoNovo) > 0) {
          // The old price is copied before it is overwritten. MySQL applies the assignments from
          // left to right, so the reverse order would put the new price in both columns. Going
          // from 10,00 to 12,50 leaves 10,00 in precovendaantigo.
          ExecutaSqlLancamento(QStringLiteral("update estoque set precovendaantigo=precovenda,precovenda=:p where "
                                              "recno=:r"),
                               {{QStringLiteral("p"), double(l.PrecoNovo)}, {QStringLiteral("r"), l.IdEstoque}});
          ++gravados;
        }
        GravaLog(QStringLiteral("Ajuste de preço"),
                 QStringLiteral("código [") + l.Codigo + QStringLiteral("]\r\ndescrição [") + l.Descricao +
                     QStringLiteral("]\r\nvalor antigo [") + dinheiroPreco(antigo) +
                     QStringLiteral("]\r\nvalor novo [") + dinheiroPreco(double(l.PrecoNovo)) + QStringLiteral("]\r\n"));
        // With 450 rows and no product gone, the calls come at 200, 400 and 450. The counter
        // advances here only when there is a callback, which is enough because nothing but the
        // progress uses it.
        if (Progresso && (++feitos % 200 == 0 || feitos == linhas.size())) Progresso(feitos, int(linhas.size()));
      }
    });
  } catch (const std::exception& e) {
    // Returning here skips the clearing below, which is what makes the promise in the text true:
    // the list is still there for another attempt.
    return avisoPreco(Sessao.Apelido() +
                      QStringLiteral(", a alteração de preço não foi gravada, a lista continua como "
                                     "estava: ") +
                      QString::fromUtf8(e.what()));
  }
  // Must stay after the transaction. Cleared any earlier, the list would be lost if writing the
  // prices failed.
  LimpaAjustePreco(Sessao);
  // With every captured product gone no price was written: never told a
  // partial success.
  if (!excluidos.isEmpty() && gravados == 0)
    return avisoPreco(Sessao.Apelido() + QStringLiteral(", nenhuma alteração de preço foi gravada: os produtos [") +
                      excluidos.join(QStringLiteral(", ")) +
                      QStringLiteral("] foram excluídos em outra estação depois da captura !!!"));
  // At least one price was written here, so the text reports success and lists the codes left out.
  // They are gone from the list as well, since it has already been cleared.
  if (!excluidos.isEmpty())
    return avisoPreco(Sessao.Apelido() +
                      QStringLiteral(", a alteração de preço foi gravada, menos a dos produtos [") +
                      excluidos.join(QStringLiteral(", ")) +
                      QStringLiteral("], excluídos em outra estação depois da captura: esses não tiveram o preço "
                                     "alterado !!!"));
  // Unlike the functions that add or edit a row, success here also returns a text, so a caller
  // cannot take a filled Texto as a failure.
  AvisoAjuste ok = avisoPreco(Sessao.Apelido() + QStringLiteral(", Alteraão de preço Realizado com Sucesso !!!"));
  ok.Titulo = QStringLiteral("Lembrete !!!");
  ok.Tipo = QStringLiteral("ERRO");
  return ok;
}
