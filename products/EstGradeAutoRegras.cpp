#include "products/EstGradeAutoRegras.h"

#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "products/EstBarras.h"

#include <QHash>
#include <QSet>

namespace {

using kvrede::rede;

// The first column of every row of Sql.
QStringList coluna(const QString& Sql) {
  TZQuery c;
  QStringList r;
  if (!AbreConsulta(&c, rede(), Sql)) return r;
  for (c.First(); !c.Eof(); c.Next()) r << c.Fields(0)->AsString();
  c.Close();
  return r;
}

// The key of a value of a dimension, read share-locked inside the posting;
// refused when the value is gone.
QString chave(int Dimensao, const QString& Valor) {
  const QString t = Dimensao == 1 ? QStringLiteral("gradedesc1") : QStringLiteral("gradedesc2");
  const QString k = PegaValorSql(QStringLiteral("select recno from ") + t + QStringLiteral(" where ") + t + u'=' +
                                     EntreAspas(Valor) + QStringLiteral(" order by recno limit 0,1 lock in share mode"),
                                 rede());
  if (k.trimmed().isEmpty())
    throw ERecusaLancamento(QStringLiteral("O valor [") + Valor +
                            QStringLiteral("] da grade foi excluído em outra estação: nada foi gravado !!!"));
  return k;
}

// The placeholders ":<prefix>0,:<prefix>1,..." of a list, its values appended
// to Parametros.
QString marcasGradeAuto(const QString& Prefixo, const QVariantList& Valores, ParametrosSql& Parametros) {
  QStringList marcas;
  for (qsizetype i = 0; i < Valores.size(); ++i) {
    const QString nome = Prefixo + QString::number(i);
    marcas << u':' + nome;
    Parametros.append({nome, Valores[i]});
  }
  return marcas.join(u',');
}

constexpr qsizetype kLoteGradeAuto = 500;

// The codes among Codigos that the till already finds a product of the company
// by (upper case): a cell of its products, its products' codes and barcodes,
// their related units, or any product's reference. Read under lock in the run's
// posting, as a cell's own save reads them.
QSet<QString> codigosGradeOcupados(const QString& Empresa, const QStringList& Codigos) {
  QSet<QString> ocupados;
  for (const QString& c :
       BarrasOcupadas(rede(), Codigos, Empresa, LugarBarras::Grade,
                      {LugarBarras::Grade, LugarBarras::Fornecedor, LugarBarras::Codigo, LugarBarras::Unidade,
                       LugarBarras::Referencia}))
    ocupados.insert(c.toUpper());
  return ocupados;
}

}  // namespace

QString CodigoCelulaGrade(const QString& CodigoProduto, const QString& Chave1, const QString& Chave2) {
  return LimpaTexto(CodigoProduto, 6, false, u'0') + LimpaTexto(Chave1, 3, false, u'0') +
         LimpaTexto(Chave2, 3, false, u'0');
}

QStringList ValoresGrade(int Dimensao) {
  const QString t = Dimensao == 1 ? QStringLiteral("gradedesc1") : QStringLiteral("gradedesc2");
  return coluna(QStringLiteral("select distinct ") + t + QStringLiteral(" from ") + t + QStringLiteral(" order by ") +
                t);
}

int CriarGradeAuto(const QList<ProdutoGradeAuto>& Produtos, const QStringList& Valores1, const QStringList& Valores2,
                   const std::function<void(int)>& Progresso) {
  QList<QPair<QString, QString>> pares;
  int escritas = 0;
  ExecutaLancamento([&] {
    escritas = 0;
    pares.clear();
    // The keys of the chosen values (or of every row, as the rows stand now)
    // read share-locked as the cells are written: a chosen value another
    // workstation deleted since the lists were filled is refused before any old
    // cell goes, and a value it deletes meanwhile waits for this run; no cell is
    // written without its value.
    if (Valores1.isEmpty() || Valores2.isEmpty()) {
      const QStringList k1 = coluna(QStringLiteral("select recno from gradedesc1 order by recno lock in share mode"));
      const QStringList k2 = coluna(QStringLiteral("select recno from gradedesc2 order by recno lock in share mode"));
      // The window found values in both tables; none left in one of them now
      // would only delete the old cells.
      if (k1.isEmpty() || k2.isEmpty())
        throw ERecusaLancamento(QStringLiteral("Os valores da grade foram excluídos em outra estação: nada foi "
                                               "gravado !!!"));
      for (const QString& a : k1)
        for (const QString& b : k2) pares.append({a, b});
    } else {
      QStringList k2;
      for (const QString& v : Valores2) k2 << chave(2, v);
      for (const QString& v : Valores1) {
        const QString a = chave(1, v);
        for (const QString& b : k2) pares.append({a, b});
      }
    }
    // The old cells of the listed products go first, so that their codes are free
    // again; a cell that has movements stays, with its balance and code, and its
    // combination is not made twice.
    QSet<QString> mantidas;  // "product|first key|second key"
    for (qsizetype i = 0; i < Produtos.size(); i += kLoteGradeAuto) {
      QVariantList ids;
      for (const ProdutoGradeAuto& p : Produtos.mid(i, kLoteGradeAuto)) ids << p.Recno.toLongLong();
      ParametrosSql parametros;
      const QString lista = marcasGradeAuto(QStringLiteral("i"), ids, parametros);
      TZQuery c(rede());
      // Read with their movements under a shared lock, as the delete below
      // reads them: a cell another workstation is giving its first movement
      // is waited for and kept here too, where the run made it a second cell
      // of its size and colour beside the one the delete kept.
      c.SQL.SetText(QStringLiteral("select g.id_estoque,coalesce(g.id_gradedesc1,''),coalesce(g.id_gradedesc2,'') "
                                   "from grade g inner join grademovimento m on m.id_grade=g.recno where "
                                   "g.id_estoque in (") +
                    lista + QStringLiteral(") lock in share mode"));
      for (const ParametroSql& p : parametros) c.ParamByName(p.Nome)->SetValue(p.Valor);
      c.Open();
      for (c.First(); !c.Eof(); c.Next())
        mantidas.insert(c.Fields(0)->AsString() + u'|' + c.Fields(1)->AsString() + u'|' + c.Fields(2)->AsString());
      c.Close();
      ExecutaSqlLancamento(QStringLiteral("delete from grade where id_estoque in (") + lista +
                               QStringLiteral(") and not exists (select 1 from grademovimento m where "
                                              "m.id_grade=grade.recno)"),
                           parametros);
    }
    // A code the till already finds a product of the same company by (a cell,
    // before this run or written by it, a product's code or barcode, a related
    // unit, a reference) is left empty. The rows are read under lock: a row
    // another workstation is storing with one of the codes is waited for and
    // found, and one it stores later waits for this run and is refused.
    // Each product's company as it is stored, read under a shared lock: the
    // till finds a cell's code in it, and another workstation may have moved
    // the product to another company since the list was read (that save is
    // waited for, or waits for this run). Its code too: the cells' factory
    // codes are made of the code the product holds now, not of the one the list
    // read before another workstation changed it. A product deleted meanwhile
    // gets no cell.
    QHash<QString, QString> empresas;  // recno -> company
    QHash<QString, QString> codigos;   // recno -> code
    for (qsizetype i = 0; i < Produtos.size(); i += kLoteGradeAuto) {
      QVariantList ids;
      for (const ProdutoGradeAuto& p : Produtos.mid(i, kLoteGradeAuto)) ids << p.Recno.toLongLong();
      ParametrosSql parametros;
      TZQuery c(rede());
      c.SQL.SetText(QStringLiteral("select recno,empresa,codigo from estoque where recno in (") +
                    marcasGradeAuto(QStringLiteral("i"), ids, parametros) + QStringLiteral(") lock in share mode"));
      for (const ParametroSql& p : parametros) c.ParamByName(p.Nome)->SetValue(p.Valor);
      c.Open();
      for (c.First(); !c.Eof(); c.Next()) {
        empresas.insert(c.Fields(0)->AsString(), c.Fields(1)->AsString());
        codigos.insert(c.Fields(0)->AsString(), c.Fields(2)->AsString());
      }
      c.Close();
    }
    QHash<QString, QStringList> candidatos;
    for (const ProdutoGradeAuto& p : Produtos)
      if (empresas.contains(p.Recno))
        for (const auto& [a, b] : pares)
          candidatos[empresas.value(p.Recno)] << CodigoCelulaGrade(codigos.value(p.Recno), a, b);
    QHash<QString, QSet<QString>> ocupados;
    for (auto c = candidatos.cbegin(); c != candidatos.cend(); ++c)
      ocupados.insert(c.key(), codigosGradeOcupados(c.key(), c.value()));
    QList<QVariantList> linhas;
    const auto grava = [&] {
      if (linhas.isEmpty()) return;
      ParametrosSql parametros;
      ExecutaSqlLancamento(
          QStringLiteral("insert into grade (id_estoque,codigofornecedor,id_gradedesc1,id_gradedesc2) values ") +
              ParametrosLinhas(linhas, parametros),
          parametros);
      escritas += int(linhas.size());
      linhas.clear();
    };
    int feitos = 0;
    for (const ProdutoGradeAuto& p : Produtos) {
      if (!empresas.contains(p.Recno)) {
        if (Progresso) Progresso(++feitos);
        continue;
      }
      QSet<QString>& usados = ocupados[empresas.value(p.Recno)];
      for (const auto& [a, b] : pares) {
        if (mantidas.contains(p.Recno + u'|' + a + u'|' + b)) continue;
        QString codigo = CodigoCelulaGrade(codigos.value(p.Recno), a, b);
        // Compared as the server compares them.
        if (usados.contains(ChaveComoBanco(codigo))) codigo.clear();
        else usados.insert(ChaveComoBanco(codigo));
        linhas.append({p.Recno.toLongLong(), codigo, a.isEmpty() ? QVariant() : QVariant(a.toLongLong()),
                       b.isEmpty() ? QVariant() : QVariant(b.toLongLong())});
        if (linhas.size() >= kLoteGradeAuto) grava();
      }
      if (Progresso) Progresso(++feitos);
    }
    grava();
  });
  return escritas;
}

QString PerguntaGradeEscolhida(const QString& Usuario) {
  return Usuario + QStringLiteral(", será apagado o arquivo de grade associado aos itens selecionados na tela de estoque"
                                  " e criado um novo com as combinações possivéis dos arquivos GRADEDESC1 e GRADEDESC2, "
                                  "para cada item em foco deseja continuar?");
}

QString PerguntaGradeTodas(const QString& Usuario) {
  return Usuario + QStringLiteral(", será realizado a criação de todas as combinações possivéis de grade pelo fato de não "
                                  "ter utilizado a combinação manual, deseja continuar?");
}

QString SemValoresGradeTexto(const QString& Usuario) {
  return Usuario +
         QStringLiteral(", precisa criar as combinações de cores e tamanhos para que possa ser usada esta função!");
}

QString GradeCriadaTexto(const QString& Usuario) { return Usuario + QStringLiteral(", criado grade com sucesso!"); }
