#include "products/EstCloneRegras.h"

#include <QRegularExpression>
#include <QVariant>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "products/EstBarras.h"

namespace {

// The columns of estoque a copy carries, in the table's order.
QStringList colunasDoClone(TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral("select column_name from information_schema.columns where table_schema=database() "
                               "and table_name='estoque' order by ordinal_position"));
  q.Open();
  QStringList colunas;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString c = q.Fields(0)->AsString();
    if (c.compare(QLatin1String("recno"), Qt::CaseInsensitive) != 0 &&
        c.compare(QLatin1String("idc_perfil"), Qt::CaseInsensitive) != 0)
      colunas << c;
  }
  return colunas;
}

// The rows of a statement: the values of the named columns.
QList<QStringList> linhasDoClone(TZConnection* Conexao, const QString& Sql, const QStringList& Colunas,
                                 const ParametrosSql& Parametros = {}) {
  TZQuery q(Conexao);
  q.SQL.SetText(Sql);
  for (const ParametroSql& p : Parametros) q.ParamByName(p.Nome)->SetValue(p.Valor);
  q.Open();
  QList<QStringList> linhas;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList l;
    for (const QString& c : Colunas) l << q.FieldByName(c)->AsString();
    linhas << l;
  }
  return linhas;
}

bool existeProdutoClone(TZConnection* Conexao, const QString& Codigo, const QString& Empresa) {
  return !linhasDoClone(Conexao, QStringLiteral("select recno from estoque where codigo=:codigo and empresa=:empresa"),
                        {QStringLiteral("recno")},
                        {{QStringLiteral("codigo"), Codigo}, {QStringLiteral("empresa"), Empresa}})
              .isEmpty();
}

// The product to clone, deleted at another workstation since the window read it.
RecusaClone origemExcluidaClone() {
  return {QStringLiteral(", o produto a clonar foi excluído em outra estação: nenhum clone foi gravado !!!"),
          QStringLiteral("Atenção"), QString()};
}

// A company of the clone renamed or deleted at another workstation since it
// was chosen.
RecusaClone empresaAusenteClone(const QString& Empresa) {
  return {QStringLiteral(", a empresa [") + Empresa.trimmed() +
              QStringLiteral("] foi alterada ou excluída em outra estação: nenhum clone foi gravado !!!"),
          QStringLiteral("Atenção"), QString()};
}

QString crasesClone(const QString& Coluna) { return u'`' + QString(Coluna).remove(u'`') + u'`'; }

// The barcodes the copy (its recno) took from its source, checked under lock in
// its company as the register's saves check them: one another product there
// already holds (the source itself, for a copy in its own company) is left
// empty on the copy, or the till would find two products by it. Returns each
// one left empty, as the notice names it.
QStringList esvaziaBarrasTomadas(TZConnection* Conexao, const QString& Novo, const QString& Empresa,
                                 const QString& Codigo) {
  QStringList esvaziados;
  const QString produto = Codigo.trimmed() + u' ' + Empresa.trimmed();
  const QString barras =
      linhasDoClone(Conexao, QStringLiteral("select coalesce(codigofornecedor,'') as b from estoque where recno=:r"),
                    {QStringLiteral("b")}, {{QStringLiteral("r"), Novo}})
          .value(0)
          .value(0)
          .trimmed();
  if (!barras.isEmpty() && ProcuraBarras(Conexao, barras, Empresa, {LugarBarras::Fornecedor, Novo.toLongLong()},
                                         {LugarBarras::Codigo, LugarBarras::Fornecedor, LugarBarras::Grade,
                                          LugarBarras::Unidade, LugarBarras::Referencia},
                                         true)) {
    ExecutaSqlLancamento(QStringLiteral("update estoque set codigofornecedor='' where recno=:r"),
                         {{QStringLiteral("r"), Novo}}, Conexao);
    esvaziados << barras + QStringLiteral(" do produto ") + produto;
  }
  for (const QStringList& celula :
       linhasDoClone(Conexao,
                     QStringLiteral("select recno,CodigoFornecedor from grade where id_estoque=:r and "
                                    "CodigoFornecedor<>'' order by recno"),
                     {QStringLiteral("recno"), QStringLiteral("CodigoFornecedor")}, {{QStringLiteral("r"), Novo}})) {
    const QString b = celula.value(1).trimmed();
    if (!ProcuraBarras(Conexao, b, Empresa, {LugarBarras::Grade, celula.value(0).toLongLong()},
                       {LugarBarras::Grade, LugarBarras::Fornecedor, LugarBarras::Codigo, LugarBarras::Unidade,
                        LugarBarras::Referencia},
                       true))
      continue;
    ExecutaSqlLancamento(QStringLiteral("update grade set CodigoFornecedor='' where recno=:r"),
                         {{QStringLiteral("r"), celula.value(0)}}, Conexao);
    esvaziados << b + QStringLiteral(" da grade do produto ") + produto;
  }
  return esvaziados;
}

}  // namespace

QStringList CodigosDoClone(const QString& Codigo, qint64 Quantidade) {
  const QString digitado = Codigo.trimmed();
  // The code as a number: its first point dropped (a typed 1.5 is 15), 0 when
  // it is no whole number then.
  QString digitos = digitado;
  if (const qsizetype ponto = digitos.indexOf(u'.'); ponto >= 0) digitos.remove(ponto, 1);
  const qint64 numero = InteiroDoTexto(digitos).value_or(0);
  const qsizetype largura = digitado.size();
  if (Quantidade == 1)
    return {numero > 0 ? QString::number(numero).rightJustified(largura, u'0') : digitado};
  QStringList codigos;
  for (qint64 k = 0; k < Quantidade; ++k) codigos << QString::number(numero + k).rightJustified(largura, u'0');
  return codigos;
}

RecusaClone ConfereClone(ModoClone Modo, const QString& Quantidade, const QString& Codigo,
                         const QString& EmpresaDestino, const QString& EmpresaOrigem) {
  const QString atencao = QStringLiteral("Atenção"), falta = QStringLiteral("Falta nome da Empresa");
  switch (Modo) {
    case ModoClone::Unico:
      if (InteiroDoTexto(Quantidade).value_or(0) < 1)
        return {QStringLiteral(", a quantidade de clones tem que ser maior que 0 !!!"), atencao,
                QStringLiteral("EdClone")};
      if (Codigo.trimmed().isEmpty())
        return {QStringLiteral(", informe o código destino !!!"), atencao, QStringLiteral("EdCodigoClone")};
      break;
    case ModoClone::Empresa:
      if (EmpresaDestino.isEmpty())
        return {QStringLiteral(", para clonar uma empresa é necessário definir o nome da empresa destino !!!"), falta,
                QStringLiteral("CbEmpresaClone")};
      break;
    case ModoClone::IgualaPreco:
      if (EmpresaOrigem.isEmpty())
        return {QStringLiteral(", para igualar preço é necessário definir o nome da empresa origem !!!"), falta,
                QStringLiteral("CbEmpresaPreco")};
      break;
    case ModoClone::Todas:
      break;
  }
  return {};
}

QString AvisoBarrasEsvaziadas(const QStringList& Esvaziados) {
  if (Esvaziados.isEmpty()) return QString();
  return QStringLiteral(
             ", clonagem concluída, mas estes códigos de barras já eram de outro produto da empresa "
             "de destino e ficaram em branco nas cópias: [") +
         Esvaziados.join(QStringLiteral(", ")) + QStringLiteral("] !!!");
}

QString CopiaProduto(TZConnection* Conexao, const QString& Recno, const QString& Coluna, const QVariant& Valor,
                     bool* SemOrigem, QStringList* Esvaziados, bool* SemEmpresa) {
  const QStringList colunas = colunasDoClone(Conexao);
  QStringList destino, origem;
  for (const QString& c : colunas) {
    destino << crasesClone(c);
    if (c.compare(Coluna, Qt::CaseInsensitive) == 0) origem << QStringLiteral(":valor");
    // A copy starts with no balance and no reservation: the source's reserved
    // units belong to the source's reservations, which the copy has none of.
    else if (c.compare(QLatin1String("saldo"), Qt::CaseInsensitive) == 0 ||
             c.compare(QLatin1String("reservado"), Qt::CaseInsensitive) == 0 ||
             c.compare(QLatin1String("reservadotmp"), Qt::CaseInsensitive) == 0)
      origem << QStringLiteral("0");
    else origem << crasesClone(c);
  }
  QString novo;
  QStringList esvaziados;
  ExecutaLancamento(
      [&] {
        novo.clear();
        esvaziados.clear();
        if (SemOrigem) *SemOrigem = false;
        if (SemEmpresa) *SemEmpresa = false;
        // The destination company first, as a rename takes the company's row
        // before its products.
        if (Coluna.compare(QLatin1String("empresa"), Qt::CaseInsensitive) == 0 &&
            !EmpresaDoGrupoNoLancamento(Conexao, Valor.toString())) {
          if (SemEmpresa) *SemEmpresa = true;
          return;
        }
        // The source held for the copy: one another workstation deleted since
        // the list was read gives no copy, and the caller is told so.
        // The code in the target company, read again under lock: another
        // workstation may have stored it (by a clone or a save) since the
        // check; then nothing is copied.
        const QList<QStringList> fonte =
            linhasDoClone(Conexao, QStringLiteral("select empresa,codigo from estoque where recno=:recno lock in share mode"),
                          {QStringLiteral("empresa"), QStringLiteral("codigo")}, {{QStringLiteral("recno"), Recno}});
        if (fonte.isEmpty()) {
          if (SemOrigem) *SemOrigem = true;
          return;
        }
        const bool comEmpresa = Coluna.compare(QLatin1String("empresa"), Qt::CaseInsensitive) == 0;
        const bool comCodigo = Coluna.compare(QLatin1String("codigo"), Qt::CaseInsensitive) == 0;
        const QString empresa = comEmpresa ? Valor.toString() : fonte.first().value(0);
        const QString codigo = comCodigo ? Valor.toString() : fonte.first().value(1);
        if (!linhasDoClone(Conexao,
                           QStringLiteral("select recno from estoque where empresa=:empresa and codigo=:codigo limit 1 "
                                          "for update"),
                           {QStringLiteral("recno")},
                           {{QStringLiteral("empresa"), empresa}, {QStringLiteral("codigo"), codigo}})
                 .isEmpty())
          return;
        // Nor under a code the register's save refuses there: the same number
        // as another product's ("0100" beside "100") or a kit's code.
        if (!CodigoDeOutroProduto(Conexao, empresa, codigo, 0).isEmpty()) return;
        ExecutaSqlLancamento(QStringLiteral("insert into estoque (") + destino.join(u',') + QStringLiteral(") select ") +
                                 origem.join(u',') + QStringLiteral(" from estoque where recno=:recno"),
                             {{QStringLiteral("valor"), Valor}, {QStringLiteral("recno"), Recno}}, Conexao);
        novo = PegaValorSql(QStringLiteral("select last_insert_id()"), Conexao);
        ExecutaSqlLancamento(
            QStringLiteral("insert into grade (id_estoque,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2) select "
                           ":novo,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2 from grade where id_estoque=:origem "
                           "order by recno"),
            {{QStringLiteral("novo"), novo}, {QStringLiteral("origem"), Recno}}, Conexao);
        esvaziados = esvaziaBarrasTomadas(Conexao, novo, empresa, codigo);
      },
      Conexao);
  if (Esvaziados) *Esvaziados << esvaziados;
  return novo;
}

RecusaClone ClonaCopias(TZConnection* Conexao, const QString& RegistroOrigem, const QStringList& Codigos,
                        QStringList* Esvaziados) {
  const QList<QStringList> origem =
      linhasDoClone(Conexao, QStringLiteral("select empresa from estoque where recno=:recno"),
                    {QStringLiteral("empresa")}, {{QStringLiteral("recno"), RegistroOrigem}});
  if (origem.isEmpty()) return origemExcluidaClone();
  const QString empresa = origem.first().value(0);
  // Every code is checked before the first copy, as the save checks a code: the
  // same code, the same number under other leading zeros, a kit's code.
  for (const QString& c : Codigos) {
    if (existeProdutoClone(Conexao, c, empresa))
      return {QStringLiteral(", já existe cadastro para código [") + c + u' ' + empresa + QStringLiteral("] !!!"),
              QStringLiteral("Atenção"), QStringLiteral("EdCodigoClone")};
    if (const QString outro = CodigoDeOutroProduto(Conexao, empresa, c, 0, false); !outro.isEmpty())
      return {QStringLiteral(", código [") + c + u' ' + empresa + u']' + outro, QStringLiteral("Atenção"),
              QStringLiteral("EdCodigoClone")};
  }
  // The copies are one posting: a code another workstation stored since the
  // check above leaves none of them written.
  QString tomado;
  bool semOrigem = false;
  QStringList esvaziados;
  try {
    ExecutaLancamento(
        [&] {
          esvaziados.clear();
          for (const QString& c : Codigos)
            if (CopiaProduto(Conexao, RegistroOrigem, QStringLiteral("codigo"), c, &semOrigem, &esvaziados).isEmpty()) {
              tomado = c;
              throw ERecusaLancamento(c);
            }
        },
        Conexao);
  } catch (const ERecusaLancamento&) {
    if (semOrigem) return origemExcluidaClone();
    return {QStringLiteral(", já existe cadastro para código [") + tomado + u' ' + empresa +
                QStringLiteral("], gravado em outra estação; nenhum clone foi gravado !!!"),
            QStringLiteral("Atenção"), QStringLiteral("EdCodigoClone")};
  }
  if (Esvaziados) *Esvaziados << esvaziados;
  return {};
}

ResultadoClone ClonaParaEmpresa(TZConnection* Conexao, const QString& SqlLista, const QString& Destino,
                                const std::function<void(int, int)>& Progresso) {
  const QList<QStringList> lista = linhasDoClone(Conexao, SqlLista, {QStringLiteral("Recno"), QStringLiteral("Codigo")});
  ResultadoClone r;
  int feitos = 0;
  for (const QStringList& l : lista) {
    bool semOrigem = false;
    if (!existeProdutoClone(Conexao, l.value(1), Destino) &&
        !CopiaProduto(Conexao, l.value(0), QStringLiteral("empresa"), Destino, &semOrigem, &r.BarrasEsvaziadas,
                      &r.SemEmpresa)
             .isEmpty())
      ++r.Clonados;
    if (r.SemEmpresa) break;
    if (semOrigem) r.Excluidos << l.value(1).trimmed();
    if (Progresso) Progresso(++feitos, static_cast<int>(lista.size()));
  }
  return r;
}

RecusaClone ClonaParaTodas(TZConnection* Conexao, const QString& RegistroOrigem, const QStringList& Empresas,
                           QStringList* Esvaziados) {
  const QList<QStringList> origem =
      linhasDoClone(Conexao, QStringLiteral("select codigo from estoque where recno=:recno"),
                    {QStringLiteral("codigo")}, {{QStringLiteral("recno"), RegistroOrigem}});
  if (origem.isEmpty()) return origemExcluidaClone();
  // The copies are one posting: a source deleted at another workstation
  // during the run leaves none of them written.
  QStringList esvaziados;
  QString semEmpresa;
  try {
    ExecutaLancamento(
        [&] {
          esvaziados.clear();
          semEmpresa.clear();
          for (const QString& empresa : Empresas) {
            bool semOrigem = false, semAEmpresa = false;
            if (!existeProdutoClone(Conexao, origem.first().value(0), empresa))
              CopiaProduto(Conexao, RegistroOrigem, QStringLiteral("empresa"), empresa, &semOrigem, &esvaziados,
                           &semAEmpresa);
            if (semAEmpresa) semEmpresa = empresa;
            if (semOrigem || semAEmpresa) throw ERecusaLancamento(empresa);
          }
        },
        Conexao);
  } catch (const ERecusaLancamento&) {
    if (!semEmpresa.isEmpty()) return empresaAusenteClone(semEmpresa);
    return origemExcluidaClone();
  }
  if (Esvaziados) *Esvaziados << esvaziados;
  return {};
}

QStringList IgualaPrecos(TZConnection* Conexao, const QString& SqlLista, const QString& Origem,
                         const std::function<void(int, int)>& Progresso) {
  const QList<QStringList> lista = linhasDoClone(Conexao, SqlLista, {QStringLiteral("Recno"), QStringLiteral("Codigo")});
  QStringList mantidas;
  ExecutaLancamento(
      [&] {
        mantidas.clear();
        int feitos = 0;
        for (const QStringList& l : lista) {
          // A product already moved keeps its unit, as its register keeps it:
          // its documents' lines count in the unit they were moved in. Its
          // row and its lines are read under lock, so a line another
          // workstation posts meanwhile is seen or waits for this run.
          bool mantem = false;
          const QList<QStringList> fonte = linhasDoClone(
              Conexao,
              // Read as the update reads it (the row as stored now, not the
              // run's first snapshot): a unit changed meanwhile at the source
              // is the one compared.
              QStringLiteral(
                  "select unidade from estoque where codigo=:codigo and empresa=:origem limit 1 lock in share mode"),
              {QStringLiteral("unidade")}, {{QStringLiteral("codigo"), l.value(1)}, {QStringLiteral("origem"), Origem}});
          const QList<QStringList> destino = linhasDoClone(
              Conexao, QStringLiteral("select empresa,codigo,unidade from estoque where recno=:recno for update"),
              {QStringLiteral("empresa"), QStringLiteral("codigo"), QStringLiteral("unidade")},
              {{QStringLiteral("recno"), l.value(0)}});
          if (!fonte.isEmpty() && !destino.isEmpty() &&
              fonte.first().value(0).trimmed().compare(destino.first().value(2).trimmed(), Qt::CaseInsensitive) != 0) {
            const QString empresa = destino.first().value(0), codigo = destino.first().value(1);
            // The company's own lines and another company's lines taking its stock.
            for (const char* coluna : {"empresa", "empresabaixa"})
              mantem = mantem || !linhasDoClone(Conexao,
                                                QStringLiteral("select recno from vendadet where ") +
                                                    QLatin1String(coluna) +
                                                    QStringLiteral("=:e and codigo=:c limit 1 lock in share mode"),
                                                {QStringLiteral("recno")},
                                                {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}})
                                       .isEmpty();
            if (mantem) mantidas << codigo.trimmed() + u' ' + empresa.trimmed();
          }
          // The product of the code in the source company, when there is one.
          ExecutaSqlLancamento(
              QStringLiteral(
                  "update estoque d inner join (select subgrupo,grupo,unidade,fornecedor,precocompra,peso,precovenda,"
                  "precopromocao,precorevenda,precopromocaorevenda from estoque where codigo=:codigo and "
                  "empresa=:origem limit 1) o set d.subgrupo=o.subgrupo,d.grupo=o.grupo,") +
                  (mantem ? QString() : QStringLiteral("d.unidade=o.unidade,")) +
                  QStringLiteral(
                      "d.fornecedor=o.fornecedor,d.precocompra=o.precocompra,d.peso=o.peso,d.precovenda=o.precovenda,"
                      "d.precopromocao=o.precopromocao,d.precorevenda=o.precorevenda,"
                      "d.precopromocaorevenda=o.precopromocaorevenda,d.atualizado=curdate() where d.recno=:recno"),
              {{QStringLiteral("codigo"), l.value(1)},
               {QStringLiteral("origem"), Origem},
               {QStringLiteral("recno"), l.value(0)}},
              Conexao);
          if (Progresso) Progresso(++feitos, static_cast<int>(lista.size()));
        }
      },
      Conexao);
  return mantidas;
}

QStringList EmpresasDoClone(TZConnection* Conexao, const QString& Tabela) {
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!nome.match(Tabela).hasMatch()) return {};
  QStringList empresas;
  for (const QStringList& l :
       linhasDoClone(Conexao, QStringLiteral("select distinct descricao from ") + Tabela +
                                  QStringLiteral(" where descricao<>'' order by descricao"),
                     {QStringLiteral("descricao")}))
    empresas << l.value(0);
  return empresas;
}
