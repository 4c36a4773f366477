// The stock adjustment list and its posting.
#include "stock/EstoqueAjusteRegras.h"

#include <algorithm>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>

#include "common/SessaoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvLeArquivo.h"
#include "platform/KvSysUtils.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// The log rows of the session's user, company and module, on the shared
// connection the posting runs on.
AutorLog autorAjuste(const SessaoPrograma& Sessao) {
  return AutorLog{PrimeiraMaiuscula(Sessao.Apelido()), Sessao.Empresa, Sessao.Modulo, rede()};
}
// The numbers drawn as the session: its workstation ends them, its user hears a failure.
SorteioNumero sorteioAjuste(const SessaoPrograma& Sessao) {
  // One draw identity serves the four document numbers a posting can need;
  // NumeroNoLancamentoCapturado passes it on with the company and the document type, so the
  // numbers are drawn on the same shared connection the documents are written on.
  return SorteioNumero{rede(), NumeracaoMultiEmpresa, Sessao.Maquina, Sessao.Apelido()};
}
// Builds the notices of these rules. Foco names the edit the screen should return to and stays
// empty when no single field is to blame. Titulo is left alone here, so a caller that needs one
// sets it afterwards, as PerguntaCapturaAjuste and PostaAjuste do.
AvisoAjuste avisoAjuste(const QString& Texto, const QString& Foco = QString(),
                        const QString& Tipo = QStringLiteral("OK")) {
  AvisoAjuste a;
  a.Texto = Texto;
  a.Tipo = Tipo;
  a.Foco = Foco;
  return a;
}

// Reads a row of the list table by column name, so it needs a query that returns the whole row, as
// the "select *" of LinhasAjuste and LinhasAjusteFaixa does.
LinhaAjuste linhaDeRegistroAjuste(const Registro& r) {
  LinhaAjuste l;
  l.Recno = r[QStringLiteral("recno")].toLongLong();
  l.Codigo = r[QStringLiteral("codigo")];
  l.Descricao = r[QStringLiteral("descricao")];
  l.CodigoFornecedor = r[QStringLiteral("codigofornecedor")];
  l.Unidade = r[QStringLiteral("unidade")];
  l.Empresa = r[QStringLiteral("empresa")];
  l.SaldoDesejado = r.num(QStringLiteral("saldodesejado"));
  l.SaldoAtual = r.num(QStringLiteral("saldoatual"));
  // An empty difference means the row was captured but not counted yet, which is not the same as a
  // stored 0. CapturaAjuste leaves the column out of its insert, and PostaAjuste skips rows
  // without a difference, so reading the empty value as plain 0 would lose that distinction.
  l.TemDiferenca = !r[QStringLiteral("saldodiferenca")].isEmpty();
  l.SaldoDiferenca = r.num(QStringLiteral("saldodiferenca"));
  l.Valor = r.num(QStringLiteral("valor"));
  return l;
}

// Writes to the list table go through here so that they reach the connection ConexaoAjuste picks.
// Statements on the captured cells, the products and the documents call ExecutaSqlLancamento
// directly, without this connection.
void executaAjuste(const SessaoPrograma& Sessao, const QString& Sql, const ParametrosSql& P = {}) {
  ExecutaSqlLancamento(Sql, P, ConexaoAjuste(Sessao));
}

}  // namespace

// The name is glued into the SQL text because a table name cannot be a bound parameter, hence the
// pass through NomeSqlSeguro. A workstation CX1 works on "ajuste" followed by CX1, so two
// workstations do not share a list.
QString TabelaAjuste(const SessaoPrograma& Sessao) { return NomeSqlSeguro(QStringLiteral("ajuste") + Sessao.Maquina); }
// The list may live on the session's local or network connection, while the captured cells are
// created on rede(). The two tables may therefore be on different connections: do not join them in
// one statement, and do not count on one transaction covering both.
TZConnection* ConexaoAjuste(const SessaoPrograma& Sessao) { return EscolheConexao(Sessao.Local, Sessao.Rede); }
// Holds the captured grid cells of this workstation until they are posted. Its columns are those
// of grademovimento, but id_vendadet carries the product code here, not the number of a document
// item.
QString TabelaGradeAjuste(const SessaoPrograma& Sessao) {
  return NomeSqlSeguro(PrefixoTemporario + QStringLiteral("grademovimento") + Sessao.Maquina);
}

// Cheap to repeat, so the methods here that write or post captured cells call it first. MySQL
// commits an open transaction when it runs a create table, so call it before ExecutaLancamento and
// not inside it, as the callers below do.
void PreparaTabelasAjuste(const SessaoPrograma& Sessao) {
  // The captured cells are kept until the posting reconciles them: the table
  // is made when missing and never remade over them.
  ExecutaSql(QStringLiteral("create table if not exists ") + TabelaGradeAjuste(Sessao) +
                 QStringLiteral(" like grademovimento"),
             rede(), false);
}

// The sort field passes through OrdemAjuste because it is joined into the statement as text. The
// trailing recno settles ties, so a product listed twice shows its rows in a stable order.
QList<LinhaAjuste> LinhasAjuste(const SessaoPrograma& Sessao, const QString& Ordem) {
  QList<LinhaAjuste> r;
  for (const Registro& l : registros(QStringLiteral("select * from ") + TabelaAjuste(Sessao) +
                                         QStringLiteral(" order by ") + OrdemAjuste(Ordem) + QStringLiteral(",recno"),
                                     ConexaoAjuste(Sessao)))
    r.append(linhaDeRegistroAjuste(l));
  return r;
}

namespace {

// The bounds of a range of row numbers as the search panel types them ("1.000"
// is row 1000); what is no whole number is row 0. A bound left blank is no
// bound. The grid's range and the listings' read them alike.
QStringList faixaDeLinhasAjuste(const QString& De, const QString& Ate) {
  // Text that is no whole number becomes 0, and rows are numbered from 1. "abc" as the lower bound
  // gives recno>=0, which keeps every row; as the upper bound it gives recno<=0, which keeps none.
  // BuscaLinhaAjuste refuses such text before a range is accepted.
  const auto linha = [](const QString& Texto) { return QString::number(InteiroDoTexto(Texto).value_or(0)); };
  QStringList cond;
  if (!De.trimmed().isEmpty()) cond << QStringLiteral("recno>=") + linha(De);
  if (!Ate.trimmed().isEmpty()) cond << QStringLiteral("recno<=") + linha(Ate);
  return cond;
}

}  // namespace

// Both bounds are inclusive and either may be missing: "5" and blank gives recno>=5, and two
// blanks give the whole list. The order is by code, not by row number, so the rows of a range need
// not come out in number order.
QList<LinhaAjuste> LinhasAjusteFaixa(const SessaoPrograma& Sessao, const QString& De, const QString& Ate) {
  const QStringList cond = faixaDeLinhasAjuste(De, Ate);
  QList<LinhaAjuste> r;
  for (const Registro& l :
       registros(QStringLiteral("select * from ") + TabelaAjuste(Sessao) +
                     (cond.isEmpty() ? QString() : QStringLiteral(" where ") + cond.join(QStringLiteral(" and "))) +
                     QStringLiteral(" order by Codigo"),
                 ConexaoAjuste(Sessao)))
    r.append(linhaDeRegistroAjuste(l));
  return r;
}

// The company of the list is taken from its first row by code. The result is empty for an empty
// list, but also when that first row carries no company, so an empty answer alone does not prove
// that the list is empty.
QString EmpresaAjuste(const SessaoPrograma& Sessao) {
  return valor(
      QStringLiteral("select empresa from ") + TabelaAjuste(Sessao) + QStringLiteral(" order by codigo limit 1"),
      ConexaoAjuste(Sessao));
}

// A column name in "order by" cannot be bound, so only names from this fixed set get through,
// trimmed and in lower case. Anything else, including an empty text or "recno desc", falls back to
// codigo. A new sortable grid column has to be added here, or clicking it will sort by code. The
// two price fields belong to the price adjustment list, not to the rows inserted here.
QString OrdemAjuste(const QString& Campo) {
  static const QStringList campos{QStringLiteral("recno"),          QStringLiteral("codigo"),
                                  QStringLiteral("descricao"),      QStringLiteral("codigofornecedor"),
                                  QStringLiteral("saldodesejado"),  QStringLiteral("saldoatual"),
                                  QStringLiteral("saldodiferenca"), QStringLiteral("precoatual"),
                                  QStringLiteral("preconovo")};
  const QString c = Campo.trimmed().toLower();
  return campos.contains(c) ? c : QStringLiteral("codigo");
}

// ---------------------------------------------------------------------------
// Typed rows
// ---------------------------------------------------------------------------

namespace {

// Expects a record read with ColunasProdutoAjuste. Aviso stays empty, which tells the caller the
// product was accepted; ativo and empresa are not copied, so a caller that needs them must look at
// the record itself before dropping it.
ProdutoAjuste produtoDeRegistroAjuste(const Registro& p) {
  ProdutoAjuste r;
  r.Recno = p[QStringLiteral("recno")];
  r.Codigo = p[QStringLiteral("codigo")];
  r.Descricao = p[QStringLiteral("descricao")];
  r.CodigoFornecedor = p[QStringLiteral("codigofornecedor")];
  r.Unidade = p[QStringLiteral("unidade")];
  r.Saldo = p.num(QStringLiteral("saldo"));
  r.PrecoVenda = p.num(QStringLiteral("precovenda"));
  return r;
}

// Ends in "where " so that each caller appends its own condition. A column removed here would be
// missed by produtoDeRegistroAjuste, by the ativo tests or by the owner check in LeCodigoAjuste,
// which all read the record by column name.
const QString ColunasProdutoAjuste = QStringLiteral(
    "select recno,codigo,descricao,codigofornecedor,unidade,saldo,precovenda,ativo,empresa from estoque where ");

AvisoAjuste inativoAjuste(const SessaoPrograma& Sessao) {
  return avisoAjuste(Sessao.Apelido() +
                     QStringLiteral(" código do produto está inativado, impossível fazer ajuste !!!"));
}

}  // namespace

// The typed code is normalised before the lookup, and the result carries either a product or a
// notice. A missing product and an inactive one get different messages, so the user can tell a
// wrong code or company from a switched-off product.
ProdutoAjuste ProdutoPorCodigoAjuste(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa) {
  const QString codigo = MaiusculoSemAspas(Codigo);
  const Registro p = registro(ColunasProdutoAjuste + chaveProduto(codigo, Empresa));
  ProdutoAjuste r;
  if (p.vazio()) {
    r.Aviso = avisoAjuste(Sessao.Apelido() + QStringLiteral(" código do produto não existe para Empresa [") + Empresa +
                          QStringLiteral("] !!!"));
    return r;
  }
  // Just "N", in either case and with blanks around it, marks a product as inactive. An empty
  // ativo passes as active, which matches the coalesce(ativo,'')<>'N' of CapturaAjuste.
  if (p[QStringLiteral("ativo")].trimmed().toUpper() == u"N") {
    r.Aviso = inativoAjuste(Sessao);
    return r;
  }
  return produtoDeRegistroAjuste(p);
}

// Tries the product's own factory code first, then the alternative codes in estoquereferencia. The
// second way takes two queries: one finds the product's id with the company checked through the
// join, the other reads the full columns by that id.
ProdutoAjuste ProdutoPorFabricaAjuste(const SessaoPrograma& Sessao, const QString& Texto, const QString& Empresa) {
  Registro p = registro(ColunasProdutoAjuste + QStringLiteral("codigofornecedor=") + q(Texto) +
                        QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" limit 1"));
  if (!p.vazio()) {
    ProdutoAjuste r = produtoDeRegistroAjuste(p);
    // The row shows the code the user typed, normalised, rather than the one stored on the
    // product. For an alternative code the two differ, and the list keeps the one that was
    // actually used.
    r.CodigoFornecedor = MaiusculoSemAspas(Texto);
    return r;
  }
  // An alternative code of the company's own product: the same code may name
  // another company's product, whose row the adjustment must not take.
  const QString id =
      valor(QStringLiteral("select r.id_estoque from estoquereferencia r join estoque e on e.recno=r.id_estoque "
                           "where r.codigobarra=") +
            q(Texto) + QStringLiteral(" and e.empresa=") + q(Empresa) + QStringLiteral(" limit 1"));
  ProdutoAjuste r;
  if (id.isEmpty()) {
    r.Aviso = avisoAjuste(Sessao.Apelido() + QStringLiteral(" código de fábrica não existe !!!"));
    return r;
  }
  p = registro(ColunasProdutoAjuste + QStringLiteral("recno=") + q(id));
  if (p.vazio()) return r;
  if (p[QStringLiteral("ativo")].trimmed().toUpper() == u"N") {
    r.Aviso = inativoAjuste(Sessao);
    return r;
  }
  r = produtoDeRegistroAjuste(p);
  r.CodigoFornecedor = MaiusculoSemAspas(Texto);
  return r;
}

// An empty notice means a company is chosen and work may go on. Blanks count as no company.
// LeCodigoAjuste asks this before it touches a table, since its product lookups depend on the
// company.
AvisoAjuste SemEmpresaAjuste(const SessaoPrograma& Sessao, const QString& Empresa) {
  if (!Empresa.trimmed().isEmpty()) return {};
  return avisoAjuste(
      Sessao.Apelido() + QStringLiteral(", você tem que definir qual a empresa que quer fazer ajuste !!!"),
      QStringLiteral("CbEmpresa"));
}

AvisoAjuste ColunaCinzaAjuste(const SessaoPrograma& Sessao) {
  return avisoAjuste(Sessao.Apelido() + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"));
}

AvisoAjuste ColunaEmpresaAjuste(const SessaoPrograma& Sessao) {
  return avisoAjuste(Sessao.Apelido() +
                     QStringLiteral(" este campo não pode ser alterado dessa Forma, é necessário definir a empresa "
                                    "acima !!!"));
}

// Saves one edited row and reports one of four outcomes: Descartada for a row without a
// description, Aviso for a refusal, Gravada when it was written, or none of them when AbreGrade
// returned false. Linha is also an output: it gets its company, difference and value, and a new
// row gets its number. It must therefore be the caller's live row and not a copy.
GravacaoAjuste GravaLinhaAjuste(const SessaoPrograma& Sessao, LinhaAjuste& Linha, const QString& EmpresaTela,
                                const std::function<bool(const LinhaAjuste&)>& AbreGrade) {
  GravacaoAjuste g;
  if (Linha.Descricao.trimmed().isEmpty()) {
    g.Descartada = true;
    return g;
  }
  // The row's own company wins over the one on screen; a new row without one takes the screen's.
  // It decides which product is read from the register and is stored on the row.
  const QString empresa = Linha.Empresa.isEmpty() ? EmpresaTela : Linha.Empresa;
  // A row being edited would find itself, so its own number is excluded. A new row has Recno 0 and
  // needs no exclusion: an equal code already in the list refuses it.
  const QString outro =
      valor(QStringLiteral("select recno from ") + TabelaAjuste(Sessao) + QStringLiteral(" where empresa=") +
                q(EmpresaTela) + QStringLiteral(" and codigo=") + q(Linha.Codigo) +
                (Linha.Recno ? QStringLiteral(" and recno<>") + QString::number(Linha.Recno) : QString()) +
                QStringLiteral(" limit 1"),
            ConexaoAjuste(Sessao));
  if (!outro.isEmpty()) {
    g.Aviso = avisoAjuste(Sessao.Apelido() + QStringLiteral(", esse código já foi lançado verifique !!!"), QString(),
                          QStringLiteral("ERRO"));
    return g;
  }
  // The product is read again at saving time instead of relying on what was shown when the code
  // was typed. It may have been deleted or made inactive since, and the value below must use its
  // present sale price.
  const Registro p = registro(QStringLiteral("select recno,precovenda,ativo from estoque where") +
                              chaveProduto(Linha.Codigo, empresa));
  if (p.vazio()) {
    g.Aviso = avisoAjuste(Sessao.Apelido() + QStringLiteral(" código do produto não encontrado pra empresa [") +
                          empresa + QStringLiteral("] !!!"));
    return g;
  }
  if (p[QStringLiteral("ativo")].trimmed().toUpper() == u"N") {
    g.Aviso = inativoAjuste(Sessao);
    return g;
  }
  Linha.Empresa = empresa;
  // The sign decides the document later: desired 12 against current 15 at a price of 4.00 gives a
  // difference of -3 and a value of -12.00, an exit; desired 18 gives +3 and 12.00, an entry.
  Linha.SaldoDiferenca = Linha.SaldoDesejado - Linha.SaldoAtual;
  // Set even when the difference is 0: the row has been counted and merely agrees with the
  // balance. This is what separates it from a captured row nobody counted.
  Linha.TemDiferenca = true;
  Linha.Valor = p.num(QStringLiteral("precovenda")) * Linha.SaldoDiferenca;
  g.RecnoProduto = p[QStringLiteral("recno")];
  // A product has a grid when at least one grade row points to it. Cells are asked for only above
  // 0, because for a desired balance of 0 planoGradeAjuste takes every cell of the product to zero
  // by itself.
  g.TemGrade = Linha.SaldoDesejado > 0 &&
               !valor(QStringLiteral("select recno from grade where id_estoque=") + q(g.RecnoProduto) +
                      QStringLiteral(" limit 1"))
                    .isEmpty();
  // Without a callback the row is saved and the cells are left alone. When the callback returns
  // false nothing is written, though Linha already holds the values worked out above and TemGrade
  // stays true in the result.
  if (g.TemGrade && AbreGrade && !AbreGrade(Linha)) return g;
  // One set of values serves both the insert and the update. Keep recno as the last entry: the
  // insert replaces it through v.last(), and a parameter added after it would receive the row
  // number instead.
  const ParametrosSql valores{{QStringLiteral("codigo"), Linha.Codigo},
                              {QStringLiteral("descricao"), Linha.Descricao},
                              {QStringLiteral("fabrica"), Linha.CodigoFornecedor},
                              {QStringLiteral("desejado"), Linha.SaldoDesejado},
                              {QStringLiteral("atual"), Linha.SaldoAtual},
                              {QStringLiteral("diferenca"), Linha.SaldoDiferenca},
                              {QStringLiteral("unidade"), Linha.Unidade},
                              {QStringLiteral("empresa"), Linha.Empresa},
                              {QStringLiteral("valor"), double(Linha.Valor)},
                              {QStringLiteral("recno"), Linha.Recno}};
  if (Linha.Recno == 0) {
    // The next number is read and used in one run, so both steps stand or fall together. The first
    // row of an empty list gets 0 + 1 = 1. ExecutaLancamento may repeat the run after a conflict,
    // so the number is read again and the parameters copied again inside the lambda, not before
    // it.
    ExecutaLancamento(
        [&] {
          const qint64 recno = valor(QStringLiteral("select coalesce(max(recno),0)+1 from ") + TabelaAjuste(Sessao),
                                     ConexaoAjuste(Sessao))
                                   .toLongLong();
          ParametrosSql v = valores;
          v.last().Valor = recno;
          executaAjuste(Sessao,
                        QStringLiteral("insert into ") + TabelaAjuste(Sessao) +
                            QStringLiteral(" (recno,codigo,descricao,codigofornecedor,saldodesejado,saldoatual,"
                                           "saldodiferenca,unidade,empresa,valor) values (:recno,:codigo,:descricao,"
                                           ":fabrica,:desejado,:atual,:diferenca,:unidade,:empresa,:valor)"),
                        v);
          Linha.Recno = recno;
        },
        ConexaoAjuste(Sessao));
  } else {
    executaAjuste(Sessao,
                  QStringLiteral("update ") + TabelaAjuste(Sessao) +
                      QStringLiteral(" set codigo=:codigo,descricao=:descricao,codigofornecedor=:fabrica,"
                                     "saldodesejado=:desejado,saldoatual=:atual,saldodiferenca=:diferenca,"
                                     "unidade=:unidade,empresa=:empresa,valor=:valor where recno=:recno"),
                  valores);
  }
  // Runs after the row is written, so cells are not filed for a row that was refused. By now the
  // row has its final code and company, and these are the keys under which the cells are looked
  // up.
  if (g.TemGrade && AbreGrade) GuardaGradeLinhaAjuste(Sessao, Linha.Codigo, Linha.Empresa);
  g.Gravada = true;
  return g;
}

// Moves the cells entered for one product from grademovimento, where they sit under
// tabela='ajuste', to the workstation's own table. Until the posting they must not stay in
// grademovimento, which holds the movements of real documents. The three statements share one run,
// so the cells end up in one of the tables and not in both.
void GuardaGradeLinhaAjuste(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa) {
  PreparaTabelasAjuste(Sessao);
  ExecutaLancamento([&] {
    const ParametrosSql p{{QStringLiteral("codigo"), Codigo},
                          {QStringLiteral("empresa"), Empresa},
                          {QStringLiteral("maquina"), Sessao.Maquina}};
    // Earlier cells of the same product, company and workstation go first, so saving a row again
    // replaces its count. Without this, a cell counted as 5 and then corrected to 6 would add up
    // to 11, since the posting sums qtde per cell.
    ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaGradeAjuste(Sessao) +
                             QStringLiteral(" where id_vendadet=:codigo and empresa=:empresa and maquina=:maquina"),
                         p);
    // Shared by the copy and the delete below, so exactly the rows that were copied are removed.
    // The product code stands in numero, codigo and id_vendadet because no document or item exists
    // yet.
    const QString doItem = QStringLiteral(
        " from grademovimento where tabela='ajuste' and id_vendadet=:codigo and numero=:codigo and codigo=:codigo and "
        "empresa=:empresa and maquina=:maquina");
    ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaGradeAjuste(Sessao) +
                             QStringLiteral(" (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) select "
                                            "empresa,numero,maquina,codigo,id_vendadet,id_grade,'4',qtde") +
                             doItem,
                         p);
    ExecutaSqlLancamento(QStringLiteral("delete") + doItem, p);
  });
}

void ExcluiLinhaAjuste(const SessaoPrograma& Sessao, const LinhaAjuste& Linha) {
  PreparaTabelasAjuste(Sessao);
  // The captured cells are the product's, not the row's: a product listed
  // twice (a capture with a filter lists it again) keeps them with the row
  // that stays, and loses them with its last row.
  if (registros(QStringLiteral("select recno from ") + TabelaAjuste(Sessao) +
                    QStringLiteral(" where codigo=:c and recno<>:r limit 1"),
                {{QStringLiteral("c"), Linha.Codigo}, {QStringLiteral("r"), Linha.Recno}}, ConexaoAjuste(Sessao))
          .isEmpty())
    ExecutaSqlLancamento(
        QStringLiteral("delete from ") + TabelaGradeAjuste(Sessao) + QStringLiteral(" where id_vendadet=:c"),
        {{QStringLiteral("c"), Linha.Codigo}});
  // The row goes last. If removing the cells fails, the row is still listed and the deletion can
  // be tried again; in the other order, cells could be left without a row to reach them by.
  executaAjuste(Sessao, QStringLiteral("delete from ") + TabelaAjuste(Sessao) + QStringLiteral(" where recno=:r"),
                {{QStringLiteral("r"), Linha.Recno}});
}

// Discards the whole adjustment, captured cells included, with no check for uncounted or pending
// rows. PostaAjuste does not use it: it empties the list itself and removes just the cells of the
// products it moved.
void LimpaAjuste(const SessaoPrograma& Sessao) {
  PreparaTabelasAjuste(Sessao);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaGradeAjuste(Sessao), {});
  executaAjuste(Sessao, QStringLiteral("delete from ") + TabelaAjuste(Sessao));
}

AvisoAjuste MudaEmpresaAjuste(const SessaoPrograma& Sessao) {
  // The company may change only while the list is empty. The count is needed because EmpresaAjuste
  // also returns empty when the first row has no company, and such a list would otherwise pass as
  // free.
  if (EmpresaAjuste(Sessao).isEmpty() &&
      valor(QStringLiteral("select count(*) from ") + TabelaAjuste(Sessao), ConexaoAjuste(Sessao)).toLongLong() == 0)
    return {};
  return avisoAjuste(QStringLiteral("Não é Permitido alterar a empresa enquanto não for feita a conclusão do Ajuste "
                                    "para a empresa definida. !!!"));
}

// ---------------------------------------------------------------------------
// Scanning
// ---------------------------------------------------------------------------

LeituraAjuste LeCodigoAjuste(const SessaoPrograma& Sessao, const QString& Texto, const QString& Empresa) {
  // One scan adds one unit. The text is resolved to a product through the list, the register and
  // the grid cells, in that order; the cell, if one was matched, is counted first, then the
  // product's row in the list. Every refusal returns before the first count, so a failed scan
  // changes no quantity.
  LeituraAjuste r;
  const AvisoAjuste sem = SemEmpresaAjuste(Sessao, Empresa);
  if (!sem.Vazio()) {
    r.Aviso = sem;
    return r;
  }
  PreparaTabelasAjuste(Sessao);
  // Sets the notice on the captured result and returns a copy of it, so each dead end below can
  // leave with a single return.
  const auto naoAchou = [&] {
    r.Aviso = avisoAjuste(QStringLiteral("Código não encontrado !!!"), QStringLiteral("EdCodigo"));
    return r;
  };
  // The product: already listed (by code, then factory code), else in the register.
  QString codigo = valor(QStringLiteral("select codigo from ") + TabelaAjuste(Sessao) +
                             QStringLiteral(" where codigo=") + q(Texto) + QStringLiteral(" limit 1"),
                         ConexaoAjuste(Sessao));
  // The code has priority over the factory code: a text that is the code of one listed product and
  // the factory code of another counts for the first.
  if (codigo.isEmpty())
    codigo = valor(QStringLiteral("select codigo from ") + TabelaAjuste(Sessao) +
                       QStringLiteral(" where codigofornecedor=") + q(Texto) + QStringLiteral(" limit 1"),
                   ConexaoAjuste(Sessao));
  const bool listado = !codigo.isEmpty();
  Registro produto;
  QString celula;
  // A listed product is still read from the register with the chosen company. If it does not exist
  // there, the record is empty, the cell search is skipped because of listado, and the scan ends
  // as not found.
  if (listado) {
    produto = registro(ColunasProdutoAjuste + chaveProduto(codigo, Empresa));
  } else {
    produto = registro(ColunasProdutoAjuste + chaveProduto(Texto, Empresa));
    if (produto.vazio())
      produto = registro(ColunasProdutoAjuste + QStringLiteral("empresa=") + q(Empresa) +
                         QStringLiteral(" and codigofornecedor=") + q(Texto) + QStringLiteral(" limit 1"));
  }
  // Else the factory code of a grid cell: the company's own cell (a product
  // cloned to another company keeps its cells' codes there), else another
  // company's, which is told.
  if (!listado && produto.vazio()) {
    // The comparison in the order by gives 0 for a cell of the chosen company and 1 for any other,
    // so the company's own cell comes first and recno breaks ties. The left join keeps cells whose
    // product is gone; they sort with the others, and the product read below then turns them into
    // a not found.
    const Registro g = registro(QStringLiteral("select g.id_estoque,g.recno from grade g left join estoque e on "
                                               "e.recno=g.id_estoque where g.codigofornecedor=") +
                                q(Texto) + QStringLiteral(" order by coalesce(e.empresa,'')<>") + q(Empresa) +
                                QStringLiteral(",g.recno limit 1"));
    if (g.vazio()) return naoAchou();
    // Filled only when the text matched a cell. A product found by code or factory code leaves it
    // empty, and then no cell is counted, because the text does not say which one was scanned.
    celula = g[QStringLiteral("recno")];
    produto = registro(ColunasProdutoAjuste + QStringLiteral("recno=") + q(g[QStringLiteral("id_estoque")]));
    if (produto.vazio()) return naoAchou();
    const QString dono = produto[QStringLiteral("empresa")];
    // Company names are compared without regard to case. A cell of another company stops the scan
    // with a message naming the owner, and the focus goes to the company field because that is the
    // choice to correct.
    if (dono.toUpper() != Empresa.toUpper()) {
      r.Aviso = avisoAjuste(QStringLiteral("Código ") + Texto +
                                QStringLiteral(" foi encontrado na grade pertencente a empresa ") + dono +
                                QStringLiteral(" que é diferente da selecionada na tela. Verifique!!"),
                            QStringLiteral("CbEmpresa"));
      return r;
    }
  }
  if (produto.vazio()) return naoAchou();
  // From here on the product's own code is used, not the scanned text, which may have been a
  // factory code or a cell code. Both the captured cell and the list row are keyed by it.
  codigo = produto[QStringLiteral("codigo")];
  // A product found through one of its cells may be listed already. Listed
  // twice (a capture with a filter lists again what the list holds), the scan
  // counts on its first row alone: counted on both, the posting would move the
  // count twice.
  const QList<Registro> listada = registros(QStringLiteral("select recno from ") + TabelaAjuste(Sessao) +
                                                QStringLiteral(" where codigo=:c order by recno limit 1"),
                                            {{QStringLiteral("c"), codigo}}, ConexaoAjuste(Sessao));
  const bool naLista = !listada.isEmpty();
  const qint64 linhaListada = naLista ? listada.first()[QStringLiteral("recno")].toLongLong() : 0;
  const QString tabelaGrade = TabelaGradeAjuste(Sessao);
  ExecutaLancamento([&] {
    if (!celula.isEmpty()) {
      // The first scan of a cell inserts it with quantity 1 and later ones add 1, so three scans
      // leave a single row with 3. The test and the write share the run.
      const QString existente = valor(QStringLiteral("select recno from ") + tabelaGrade +
                                      QStringLiteral(" where id_grade=") + q(celula) + QStringLiteral(" limit 1"));
      if (!existente.isEmpty())
        ExecutaSqlLancamento(QStringLiteral("update ") + tabelaGrade + QStringLiteral(" set qtde=qtde+1 where id_grade=:g"),
                             {{QStringLiteral("g"), celula}});
      else
        ExecutaSqlLancamento(
            QStringLiteral("insert into ") + tabelaGrade +
                QStringLiteral(" (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values "
                               "(:e,:c,:m,:c,:c,:g,'4',1)"),
            {{QStringLiteral("e"), Empresa},
             {QStringLiteral("c"), codigo},
             {QStringLiteral("m"), Sessao.Maquina},
             {QStringLiteral("g"), celula}});
    }
  });
  if (naLista) {
    // MySQL evaluates the assignments of a single-table update from left to right, so
    // saldodesejado in the second one is already the raised value. Desired 4 against current 6
    // becomes 5 and -1. Swapping the two assignments would leave the difference one unit behind.
    executaAjuste(Sessao,
                  QStringLiteral("update ") + TabelaAjuste(Sessao) +
                      QStringLiteral(" set saldodesejado=saldodesejado+1,saldodiferenca=saldodesejado-saldoatual "
                                     "where recno=:r"),
                  {{QStringLiteral("r"), linhaListada}});
  } else {
    // A product scanned for the first time starts from its register balance plus one, not from 1:
    // balance 7 gives desired 8 and difference 1. The scan means one unit more than recorded,
    // unlike the count file, whose quantity is the full count. The value is the price of one unit
    // for the same reason.
    const double saldo = produto.num(QStringLiteral("saldo"));
    // The max() in the select yields one row even when the table is empty, so the very first scan
    // still inserts, with number 1. Without the aggregate, selecting from an empty list would
    // insert nothing.
    executaAjuste(
        Sessao,
        QStringLiteral("insert into ") + TabelaAjuste(Sessao) +
            QStringLiteral(" (recno,empresa,codigo,Descricao,CodigoFornecedor,SaldoDesejado,Saldoatual,"
                           "SaldoDiferenca,Unidade,valor) select coalesce(max(recno),0)+1,:e,:c,:d,:f,:desejado,"
                           ":saldo,1,:u,:v from ") +
            TabelaAjuste(Sessao),
        {{QStringLiteral("e"), Empresa},
         {QStringLiteral("c"), codigo},
         {QStringLiteral("d"), produto[QStringLiteral("descricao")]},
         {QStringLiteral("f"), produto[QStringLiteral("codigofornecedor")]},
         {QStringLiteral("desejado"), saldo + 1},
         {QStringLiteral("saldo"), saldo},
         {QStringLiteral("u"), produto[QStringLiteral("unidade")]},
         {QStringLiteral("v"), produto.num(QStringLiteral("precovenda"))}});
  }
  // The product's code goes back to the caller, whichever of the codes was scanned.
  r.Codigo = codigo;
  return r;
}

// ---------------------------------------------------------------------------
// Capture
// ---------------------------------------------------------------------------

QString CondicaoCapturaAjuste(const FiltroCapturaAjuste& F) {
  // Each filled filter adds a piece that starts with a blank, and the pieces are joined with "
  // and", so supplier and group give " fornecedor=... and grupo=...". Descricao matches by its
  // beginning, the others by equality. An empty result has a meaning of its own: no filter, which
  // makes CapturaAjuste empty the list first.
  QStringList c;
  if (!F.Fornecedor.trimmed().isEmpty()) c << QStringLiteral(" fornecedor=") + q(F.Fornecedor);
  if (!F.Grupo.trimmed().isEmpty()) c << QStringLiteral(" grupo=") + q(F.Grupo);
  if (!F.SubGrupo.trimmed().isEmpty()) c << QStringLiteral(" subgrupo=") + q(F.SubGrupo);
  if (!F.Descricao.trimmed().isEmpty()) c << QStringLiteral(" descricao like ") + q(F.Descricao + u'%');
  return c.join(QStringLiteral(" and"));
}

AvisoAjuste PerguntaCapturaAjuste(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa) {
  // Uses the same condition as the capture, so the question describes what will really be brought
  // in. The condition text itself is shown to the user.
  const QString filtro = CondicaoCapturaAjuste(F);
  AvisoAjuste a;
  a.Titulo = QStringLiteral("Responda-me");
  a.Tipo = QStringLiteral("?");
  a.Texto = filtro.isEmpty()
                ? Sessao.Apelido() + QStringLiteral(", deseja importar todos os Produtos da Empresa [") + Empresa +
                      QStringLiteral("] ?")
                : Sessao.Apelido() + QStringLiteral(", deseja importar todos os produtos do arquivo de estoque = ") +
                      filtro + QStringLiteral(" ?");
  return a;
}

int CapturaAjuste(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa,
                  const std::function<void(int, int)>& Progresso) {
  // Captures products into the list with a desired balance of 0 and no difference, which marks
  // them as not counted until a scan, a typed row or the count file reaches them. With a filter
  // they are added after what is already listed, even if a product is there already; without one
  // they replace the list.
  const QString filtro = CondicaoCapturaAjuste(F);
  // Read before the writing starts, since the products and the list may be on different
  // connections. The saldo taken here becomes the row's current balance.
  const QList<Registro> produtos = registros(
      QStringLiteral("select codigo,CodigoFornecedor,Descricao,saldo,unidade from estoque where ") +
      (filtro.isEmpty() ? QString() : filtro + QStringLiteral(" and")) +
      QStringLiteral(" coalesce(ativo,'')<>'N' and TipoProduto='Produto' and Empresa=") + q(Empresa) +
      QStringLiteral(" order by codigo"));
  // Limits how many rows go into one insert. 1200 products make three inserts of 500, 500 and 200,
  // and Progresso hears 500, 1000 and 1200 of 1200. With no products the loop does not run and
  // Progresso is not called.
  constexpr int Lote = 500;
  ExecutaLancamento(
      [&] {
        // Emptied in the same run as the inserts, so a capture that fails halfway does not leave
        // the user with an emptied list.
        if (filtro.isEmpty()) executaAjuste(Sessao, QStringLiteral("delete from ") + TabelaAjuste(Sessao));
        // Read after the delete and inside the run, so a full capture numbers from 1 and a
        // filtered one continues after the highest row. A repeated run starts from a fresh value
        // instead of the counter the failed one had advanced.
        qint64 recno =
            valor(QStringLiteral("select coalesce(max(recno),0) from ") + TabelaAjuste(Sessao), ConexaoAjuste(Sessao))
                .toLongLong();
        for (int i = 0; i < produtos.size(); i += Lote) {
          QList<QVariantList> linhas;
          for (int j = i; j < qMin(i + Lote, int(produtos.size())); ++j) {
            const Registro& p = produtos[j];
            // The values follow the column order of the insert below; change both together.
            // saldodiferenca is missing on purpose of meaning: its absence is what TemDiferenca
            // later reads as not counted.
            linhas.append({++recno, Empresa, p[QStringLiteral("codigo")], p[QStringLiteral("descricao")],
                           p[QStringLiteral("codigofornecedor")], 0.0, p.num(QStringLiteral("saldo")),
                           p[QStringLiteral("unidade")]});
          }
          ParametrosSql par;
          const QString valores = ParametrosLinhas(linhas, par);
          executaAjuste(Sessao,
                        QStringLiteral("insert into ") + TabelaAjuste(Sessao) +
                            QStringLiteral(" (recno,empresa,codigo,descricao,codigofornecedor,saldodesejado,saldoatual,"
                                           "unidade) values ") +
                            valores,
                        par);
          if (Progresso) Progresso(qMin(i + Lote, int(produtos.size())), int(produtos.size()));
        }
      },
      ConexaoAjuste(Sessao));
  // The number of products captured now, not the size of the list, which may be larger after a
  // filtered capture.
  return int(produtos.size());
}

// ---------------------------------------------------------------------------
// Search
// ---------------------------------------------------------------------------

ResultadoBuscaAjuste BuscaLinhaAjuste(const SessaoPrograma& Sessao, const BuscaAjuste& B,
                                      const QList<LinhaAjuste>& Linhas) {
  // The filled fields are tried in a fixed order: row number, code, description. The first one
  // that is not blank decides alone, and the ones after it are ignored, even when it finds
  // nothing. The item range is considered only when all three are blank; it is just checked here,
  // and the rows themselves come from LinhasAjusteFaixa.
  ResultadoBuscaAjuste r;
  // Finds the first row whose whole field equals the trimmed text, ignoring case; part of a
  // description does not match. Linha is an index into the list passed in, so that list must be in
  // the order the grid shows. Row numbers are compared as text too: " 12 " finds row 12, "012"
  // does not.
  const auto procura = [&](const QString& Valor, const QString& Rotulo, const QString& Foco,
                           const std::function<QString(const LinhaAjuste&)>& Campo) {
    for (int i = 0; i < Linhas.size(); ++i)
      if (Campo(Linhas[i]).compare(Valor.trimmed(), Qt::CaseInsensitive) == 0) {
        r.Linha = i;
        return r;
      }
    r.Aviso = avisoAjuste(Sessao.Apelido() + Rotulo + Valor + QStringLiteral("] não encontrado verifique !!!"), Foco);
    return r;
  };
  if (!B.Numero.trimmed().isEmpty())
    return procura(B.Numero, QStringLiteral(", número do ítem ["), QStringLiteral("BuscaNumero"),
                   [](const LinhaAjuste& l) { return QString::number(l.Recno); });
  if (!B.Codigo.trimmed().isEmpty())
    return procura(B.Codigo, QStringLiteral(", código ["), QStringLiteral("BuscaCodigo"),
                   [](const LinhaAjuste& l) { return l.Codigo; });
  if (!B.Descricao.trimmed().isEmpty())
    return procura(B.Descricao, QStringLiteral(", descrição ["), QStringLiteral("BuscaDescricao"),
                   [](const LinhaAjuste& l) { return l.Descricao; });
  // One bound is enough for a range. It tells the caller to filter the grid rather than move to a
  // row, and it is withdrawn below if a bound turns out not to be a number.
  r.Faixa = !B.ItemInicial.trimmed().isEmpty() || !B.ItemFinal.trimmed().isEmpty();
  // An item number of the range is typed as a whole number; any other text is
  // refused, named on its edit, and stays as typed.
  const struct {
    const QString& Texto;
    QString Rotulo, Foco;
  } limites[] = {{B.ItemInicial, QStringLiteral("Ítem inicial"), QStringLiteral("BuscaItemInicial")},
                 {B.ItemFinal, QStringLiteral("Ítem final"), QStringLiteral("BuscaItemFinal")}};
  for (const auto& l : limites) {
    if (l.Texto.trimmed().isEmpty()) continue;
    const NumeroDigitado n = LeNumeroDigitado(l.Texto, LimitesNumero{0, 999999999, false});
    if (!n.Valido) {
      // Cleared so that a caller who looks at Faixa alone does not filter by a refused bound,
      // which faixaDeLinhasAjuste would read as 0.
      r.Faixa = false;
      r.Aviso = avisoAjuste(TextoNumeroRecusado(Sessao.Apelido(), l.Rotulo, n), l.Foco);
      return r;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Count file
// ---------------------------------------------------------------------------

LayoutContagem LeLayoutContagem() {
  const Registro c = registro(QStringLiteral(
      "select ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,ajusteqtdecomprimento from configgeral "
      "limit 1"));
  LayoutContagem l;
  // Overwrites a setting only with a number above 0. A blank, non-numeric or zero column leaves
  // the default that LayoutContagem starts with, so LeLinhaContagem does not receive a position or
  // length below 1 from the table.
  const auto le = [&](const char* coluna, int& destino) {
    const qint64 v = InteiroDoTexto(c[QString::fromLatin1(coluna)]).value_or(0);
    if (v > 0) destino = int(v);
  };
  le("ajustecodigoposicao", l.CodigoPosicao);
  le("ajustecodigocomprimento", l.CodigoComprimento);
  le("ajusteqtdeposicao", l.QtdePosicao);
  le("ajusteqtdecomprimento", l.QtdeComprimento);
  return l;
}

AvisoAjuste GravaLayoutContagem(const SessaoPrograma& Sessao, const LayoutContagem& Lido,
                                const QString& CodigoPosicao, const QString& CodigoComprimento,
                                const QString& QtdePosicao, const QString& QtdeComprimento) {
  // Each setting is a whole number above 0 that fits the column; any other
  // text is refused, named on its edit, and nothing is written.
  const struct {
    // Mostrado is the value the panel displayed when it was opened and Texto what the edit holds
    // now; the pair decides whether the column is written at all.
    const char* Coluna;
    int Mostrado;
    const QString& Texto;
    QString Rotulo, Foco;
  } campos[] = {
      {"ajustecodigoposicao", Lido.CodigoPosicao, CodigoPosicao, QStringLiteral("Código posição"),
       QStringLiteral("EdCodigoPosicao")},
      {"ajustecodigocomprimento", Lido.CodigoComprimento, CodigoComprimento, QStringLiteral("Código comprimento"),
       QStringLiteral("EdCodigoComprimento")},
      {"ajusteqtdeposicao", Lido.QtdePosicao, QtdePosicao, QStringLiteral("Qtde posição"),
       QStringLiteral("EdQtdePosicao")},
      {"ajusteqtdecomprimento", Lido.QtdeComprimento, QtdeComprimento, QStringLiteral("Qtde comprimento"),
       QStringLiteral("EdQtdeComprimento")},
  };
  // Only the settings whose value its user changed since the panel showed
  // them ("015" where 15 is shown is no change): another workstation's change
  // of the others (here or in the settings) stays.
  QStringList atribui;
  ParametrosSql valores;
  // Checks and collects in one pass and writes after it. If the fourth field is refused, the three
  // before it have only been collected, so no partial layout is stored.
  for (const auto& c : campos) {
    const NumeroDigitado n = LeNumeroDigitado(c.Texto.trimmed(), LimitesNumero{0, 999, false});
    if (!n.Valido) return avisoAjuste(TextoNumeroRecusado(Sessao.Apelido(), c.Rotulo, n), c.Foco);
    if (n.Valor < 1)
      return avisoAjuste(Sessao.Apelido() + QStringLiteral(", o campo [") + c.Rotulo +
                             QStringLiteral("] deve ser maior que zero !!!"),
                         c.Foco);
    const int valor = int(n.Valor);
    // Compared with what the panel showed, not with what the table holds now. If the user left 15
    // alone and another workstation stored 20 meanwhile, 20 stays.
    if (valor == c.Mostrado) continue;
    const QString coluna = QString::fromLatin1(c.Coluna);
    atribui << coluna + QStringLiteral("=:") + coluna;
    valores.append({coluna, QString::number(valor)});
  }
  // With no change there is nothing to set, and an update with an empty set list would be invalid
  // SQL.
  if (!atribui.isEmpty())
    ExecutaSqlLancamento(QStringLiteral("update configgeral set ") + atribui.join(u','), valores);
  return {};
}

// Returns the full path of contagem.txt inside the txt folder of Pasta, or an empty text when
// either is missing. ImportaContagem turns the empty text into its not found message.
QString ArquivoContagem(const QString& Pasta) {
  // The folder and the file as they are written on the workstation, whatever
  // their case.
  const auto procura = [](const QString& Dir, const QString& Nome, QDir::Filters Tipos) {
    // On a case-sensitive file system TXT/Contagem.TXT would not open under the lower-case name,
    // so the directory is listed and compared instead. If two names differ only in case, the first
    // one listed is taken.
    const QStringList achados = QDir(Dir).entryList(Tipos);
    for (const QString& a : achados)
      if (a.compare(Nome, Qt::CaseInsensitive) == 0) return QDir(Dir).filePath(a);
    return QString();
  };
  const QString txt = procura(Pasta, QStringLiteral("txt"), QDir::Dirs | QDir::NoDotAndDotDot);
  if (txt.isEmpty()) return {};
  return procura(txt, QStringLiteral("contagem.txt"), QDir::Files);
}

LinhaContagem LeLinhaContagem(const QString& Linha, const LayoutContagem& L) {
  LinhaContagem r;
  // The layout counts columns from 1 and mid() from 0, hence the - 1. With the code at 1 for 6 and
  // the quantity at 7 for 5, the line "001234   12" gives "001234" and "12". A line too short for
  // the quantity gives an empty field, which ends as not valid.
  r.Codigo = Linha.mid(L.CodigoPosicao - 1, L.CodigoComprimento);
  r.CampoQtde = Linha.mid(L.QtdePosicao - 1, L.QtdeComprimento).trimmed();
  // A whole number, with at most one thousands point (or "/" or "*", as the
  // conversion drops one of them); the file's field is read once it is one. A
  // mark between digits is a thousands mark only before the last three: "1.5"
  // or "12.50" is a fraction, which dropping the point would read as 15 or 1250.
  QString digitos = r.CampoQtde;
  // Handles the first kind of mark found and then stops. "1.234" has three characters after the
  // point and becomes 1234; "1.5" is cleared and so refused. In "1.234.567" seven characters
  // follow the first point, so it is refused too. A mark with nothing before or after it is simply
  // dropped: "5." reads as 5.
  for (const QChar s : {QChar(u'.'), QChar(u'/'), QChar(u'*')}) {
    const qsizetype k = digitos.indexOf(s);
    if (k >= 0) {
      const QString depois = digitos.mid(k + 1).trimmed();
      if (!digitos.left(k).trimmed().isEmpty() && !depois.isEmpty() && depois.size() != 3) digitos.clear();
      else digitos.remove(k, 1);
      break;
    }
  }
  digitos = digitos.trimmed();
  // all_of is true for an empty text, so emptiness has to be tested first. The comparison admits
  // the characters 0 to 9 alone: a sign, a letter or a second mark left over from the loop makes
  // the field invalid.
  r.QtdeValida = !digitos.isEmpty() && std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  // The conversion reports back into the same flag, so a run of digits too long for 64 bits
  // becomes invalid instead of counting as 0.
  if (r.QtdeValida) r.Qtde = digitos.toLongLong(&r.QtdeValida);
  return r;
}

AvisoAjuste ImportaContagem(const SessaoPrograma& Sessao, const QString& Pasta, const QString& Empresa,
                            QStringList* Avisos) {
  // Loads the count file into the list. The returned notice speaks of the file as a whole:
  // missing, or too large. Trouble with a single line goes to Avisos, if the caller gave one, and
  // the remaining lines are still imported. An empty return therefore means the file was read, not
  // that each line was accepted.
  const QString arquivo = ArquivoContagem(Pasta);
  QFile f(arquivo);
  if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
    return avisoAjuste(Sessao.Apelido() + QStringLiteral(" arquivo contagem.txt não foi encontrado na pasta ") + Pasta +
                       QStringLiteral("/txt/contagem.txt não será possível fazer importação !!!"));
  // A collector's file is read whole only within the ceiling.
  qint64 tamanho = 0;
  const std::optional<QByteArray> lido = kv::LeAteOLimite(f, kv::kLimiteArquivoTexto, &tamanho);
  if (!lido)
    return avisoAjuste(Sessao.Apelido() + QStringLiteral(", ") +
                       kv::TextoAcimaDoLimite(arquivo, tamanho, kv::kLimiteArquivoTexto) +
                       QStringLiteral(": nada foi importado !!!"));
  // The decoder may be unavailable in the Qt in use, and then Latin-1 takes over. Both turn one
  // byte into one character, so the fixed columns of the layout stay where the collector put them;
  // a multi-byte decoding would shift them after an accented letter.
  QStringDecoder cp1252("windows-1252");
  const QByteArray& bruto = *lido;
  const QString texto = cp1252.isValid() ? cp1252.decode(bruto) : QString::fromLatin1(bruto);
  QStringList linhas = texto.split(u'\n');
  // A file that ends in a line break splits into one empty piece too many; it is not a line of the
  // file.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  const LayoutContagem layout = LeLayoutContagem();
  // The counts of each product add up: one change per product, in file order.
  int numeroLinha = 0;
  for (QString linha : linhas) {
    // Counted before the blank lines are skipped, so the number in a message is the line's real
    // position in the file.
    ++numeroLinha;
    // Files with Windows line ends keep a carriage return after the split. The code is not trimmed
    // by LeLinhaContagem, so a code in the last columns would otherwise carry it into the lookup
    // and not be found.
    if (linha.endsWith(u'\r')) linha.chop(1);
    if (linha.trimmed().isEmpty()) continue;  // no record
    const LinhaContagem c = LeLinhaContagem(linha, layout);
    // A line that does not plainly give a code and a whole quantity is told and
    // left out: it would set the product's balance to a count nobody made.
    if (c.Codigo.trimmed().isEmpty() || !c.QtdeValida) {
      if (Avisos)
        Avisos->append(Sessao.Apelido() + QStringLiteral(" linha ") + QString::number(numeroLinha) +
                       (c.Codigo.trimmed().isEmpty()
                            ? QStringLiteral(" sem código de produto")
                            : QStringLiteral(": quantidade [") + c.CampoQtde + QStringLiteral("] do código [") +
                                  c.Codigo.trimmed() + QStringLiteral("] não é um número inteiro")) +
                       QStringLiteral(", a linha não foi importada !!!"));
      continue;
    }
    const QString colunas = QStringLiteral("select recno,descricao,codigofornecedor,codigo,saldo,unidade,precovenda "
                                           "from estoque where ");
    Registro p = registro(colunas + chaveProduto(c.Codigo, Empresa));
    // Remembers which column identified the product, so the list below is searched by the same
    // one. A factory code looked up in the codigo column of the list would miss a row already
    // there and list the product a second time.
    QString chave = QStringLiteral("codigo");
    if (p.vazio()) {
      p = registro(colunas + QStringLiteral("coalesce(codigofornecedor,'')=") + q(c.Codigo) +
                   QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" limit 1"));
      chave = QStringLiteral("codigofornecedor");
    }
    if (p.vazio()) {
      if (Avisos)
        Avisos->append(Sessao.Apelido() + QStringLiteral(" código [") + c.Codigo +
                       QStringLiteral("] não encontrado, Verifique !!!"));
      continue;
    }
    // The balance as the server holds it: a fractional one is taken as it is,
    // never as none.
    const double saldo = p.num(QStringLiteral("saldo"));
    const double preco = p.num(QStringLiteral("precovenda"));
    // Listed twice, the count goes to its first row, as a scan's does.
    const Registro l = registro(QStringLiteral("select recno,saldodesejado from ") + TabelaAjuste(Sessao) +
                                    QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and ") + chave +
                                    QStringLiteral("=") + q(c.Codigo) + QStringLiteral(" order by recno limit 1"),
                                ConexaoAjuste(Sessao));
    if (!l.vazio()) {
      // The new difference includes what the row already counted. With balance 12, a line of 10
      // gives -2; a second line of 5 for the same product gives 10 + 5 - 12 = 3 and a desired
      // balance of 15. On a row just captured the desired balance is 0, so the file's quantity
      // becomes the count.
      const double d = l.num(QStringLiteral("saldodesejado")) + double(c.Qtde) - saldo;
      executaAjuste(Sessao,
                    QStringLiteral("update ") + TabelaAjuste(Sessao) +
                        QStringLiteral(" set saldodesejado=saldodesejado+:q,valor=:v,saldodiferenca=:d where recno=:r"),
                    {{QStringLiteral("q"), double(c.Qtde)},
                     {QStringLiteral("v"), preco * d},
                     {QStringLiteral("d"), d},
                     {QStringLiteral("r"), l[QStringLiteral("recno")].toLongLong()}});
    } else {
      // The quantity is the whole count of the product, so it becomes the desired balance as it
      // is: 10 counted against a balance of 12 is a difference of -2. The value takes the same
      // sign.
      const double d = double(c.Qtde) - saldo;
      executaAjuste(Sessao,
                    QStringLiteral("insert into ") + TabelaAjuste(Sessao) +
                        QStringLiteral(" (recno,empresa,codigo,descricao,codigofornecedor,saldoatual,saldodesejado,"
                                       "saldodiferenca,unidade,valor) select coalesce(max(recno),0)+1,:e,:c,:de,:f,:s,"
                                       ":q,:d,:u,:v from ") +
                        TabelaAjuste(Sessao),
                    {{QStringLiteral("e"), Empresa},
                     {QStringLiteral("c"), p[QStringLiteral("codigo")]},
                     {QStringLiteral("de"), p[QStringLiteral("descricao")]},
                     {QStringLiteral("f"), p[QStringLiteral("codigofornecedor")]},
                     {QStringLiteral("s"), saldo},
                     {QStringLiteral("q"), double(c.Qtde)},
                     {QStringLiteral("d"), d},
                     {QStringLiteral("u"), p[QStringLiteral("unidade")]},
                     {QStringLiteral("v"), preco * d}});
    }
  }
  return {};
}

// ---------------------------------------------------------------------------
// Listings
// ---------------------------------------------------------------------------

RelatorioAjuste MontaListagemAjuste(const SessaoPrograma& Sessao, ListagemAjuste Tipo, const QString& ItemInicial,
                                    const QString& ItemFinal, bool Encontrado, const QString& Moeda,
                                    const QList<qint64>& LinhasDaGrade) {
  // Describes a listing without running it: title, connection, statement, parameters and columns.
  // Whoever prints it must run Sql on r.Conexao, since the list table may not exist on the other
  // connection.
  RelatorioAjuste r;
  // The range as the grid reads it, so the listing holds the rows it shows.
  QStringList cond = faixaDeLinhasAjuste(ItemInicial, ItemFinal);
  const bool faixa = !cond.isEmpty();
  // Falta and Sobra add their condition to the range, if there is one. A row not counted yet has
  // no difference and appears in neither, because a comparison with null is not true in SQL; the
  // standard listing includes it.
  switch (Tipo) {
    case ListagemAjuste::Padrao:
      r.Titulo = QStringLiteral("Ajuste de Estoque - Listagem padrão");
      break;
    case ListagemAjuste::Falta:
      r.Titulo = QStringLiteral("Ajuste de Estoque - Listagem de falta");
      cond << QStringLiteral("saldodiferenca>0");
      break;
    case ListagemAjuste::Sobra:
      r.Titulo = QStringLiteral("Ajuste de Estoque - Listagem de sobra");
      cond << QStringLiteral("saldodiferenca<0");
      break;
  }
  r.Conexao = ConexaoAjuste(Sessao);
  r.Sql = QStringLiteral("select * from ") + TabelaAjuste(Sessao) +
          (cond.isEmpty() ? QString() : QStringLiteral(" where ") + cond.join(QStringLiteral(" and "))) +
          QStringLiteral(" order by Codigo");
  // Applies to the standard listing when a range is typed and the grid has rows. Then the grid's
  // row numbers replace the range conditions altogether.
  if (Tipo == ListagemAjuste::Padrao && faixa && !LinhasDaGrade.isEmpty()) {
    // What the grid shows, in its order.
    QStringList marcas;
    for (int k = 0; k < LinhasDaGrade.size(); ++k) {
      // Each marker is used twice in the statement but bound once by name. field() returns the
      // position of recno in the given list, so grid rows 7, 3, 9 get 1, 2, 3 and print in that
      // order, whatever the grid was sorted by.
      marcas << QStringLiteral(":l%1").arg(k);
      r.Parametros.append({QStringLiteral("l%1").arg(k), LinhasDaGrade[k]});
    }
    r.Sql = QStringLiteral("select * from ") + TabelaAjuste(Sessao) + QStringLiteral(" where recno in (") +
            marcas.join(u',') + QStringLiteral(") order by field(recno,") + marcas.join(u',') + u')';
  }
  // Encontrado changes only a heading: the column is SaldoDesejado either way. Conteúdo and order
  // of the columns are the same for the three listings.
  r.Colunas = {{QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 270, false},
               {QStringLiteral("Código"), QStringLiteral("Codigo"), 60, false},
               {QStringLiteral("Código Fab"), QStringLiteral("CodigoFornecedor"), 90, false},
               {QStringLiteral("Saldo Atual"), QStringLiteral("SaldoAtual"), 70, true},
               {Encontrado ? QStringLiteral("Saldo Encontrado") : QStringLiteral("Saldo Desejado"),
                QStringLiteral("SaldoDesejado"), 80, true},
               {QStringLiteral("Diferença"), QStringLiteral("SaldoDiferenca"), 70, true},
               {QStringLiteral("Valor ") + Moeda, QStringLiteral("Valor"), 80, true}};
  return r;
}

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

namespace {

// One grid cell to move: the product, the cell and the units (always > 0).
struct CelulaPostagem {
  QString Codigo;
  qint64 IdGrade = 0;
  // A magnitude. The direction is given by the list of PlanoAjuste the cell stands in, so a
  // negative value here would reverse the movement.
  double Qtde = 0;
};

// What a posting writes, worked out before it starts (it holds no state of
// its own between runs of the posting).
struct PlanoAjuste {
  // Entradas holds rows with a positive difference and Saidas rows with a negative one. The rows
  // of Saidas keep their minus sign; gravaDocumentoAjuste turns it around when it writes the
  // quantity.
  QList<LinhaAjuste> Entradas, Saidas;
  QList<CelulaPostagem> GradeEntrada, GradeSaida;
  // A number stays empty when its list is empty, and the writer of that document then returns
  // without writing.
  QString NumeroEntrada, NumeroSaida, NumeroGradeEntrada, NumeroGradeSaida;
};

// Written as the client of the entry and exit documents and also registered by auxiliaresAjuste.
// Using one constant keeps the name on the document equal to the one in the register.
const QString ClienteAjuste = QStringLiteral("AJUSTE DE ESTOQUE");

// The cells a product counted as zero still holds, and the captured cells whose
// count differs from their balance, inside the posting: each cell is taken for
// itself and its balance read as stored now, so that a grid sale another
// workstation stored since the list was read, or is storing, is counted (the
// cell ends at zero, or at the count) and none is stored while the documents are
// written.
void planoGradeAjuste(const SessaoPrograma& Sessao, PlanoAjuste& P, const QList<LinhaAjuste>& Linhas,
                      const QString& Empresa) {
  // Splits a signed difference into the two lists: +3 becomes an entry of 3, -3 an exit of 3, and
  // 0 adds nothing.
  const auto poe = [&](const QString& Codigo, qint64 Celula, double Diferenca) {
    if (Diferenca > 0) P.GradeEntrada.append({Codigo, Celula, Diferenca});
    else if (Diferenca < 0) P.GradeSaida.append({Codigo, Celula, -Diferenca});
  };
  // The cell taken for the posting; false when it is gone.
  const auto travaCelula = [](qint64 Celula) {
    // The row lock lasts until the transaction ends, so this has to run inside the posting. It
    // also answers whether the cell still exists, which the second pass needs before it plans a
    // movement.
    return !registros(QStringLiteral("select recno from grade where recno=:grade for update"),
                      {{QStringLiteral("grade"), Celula}})
                .isEmpty();
  };
  // Lock first, then read: a balance read before the lock could change while waiting for it, and
  // the planned movement would miss the target.
  const auto saldoTravado = [&](qint64 Celula) {
    travaCelula(Celula);
    return SaldoCelulaTravada(rede(), Celula);
  };
  // Only the products moved by the entry or exit document: the captured cells of
  // a product whose difference is 0 are neither read nor dropped.
  QSet<QString> contados, zerados, comContagem;
  // Needs a loop of its own, finished before the next one starts: the uncounted row of a product
  // listed twice may come before the row that counts it.
  for (const LinhaAjuste& l : Linhas)
    if (l.TemDiferenca) comContagem.insert(l.Codigo);
  for (const LinhaAjuste& l : Linhas) {
    // Collected before the test on the desired balance, since the second pass needs the products
    // counted above 0 as well.
    if (l.TemDiferenca && l.SaldoDiferenca != 0) contados.insert(l.Codigo);
    if (l.SaldoDesejado != 0) continue;
    // A product listed twice (a capture with a filter lists again what the
    // list holds): a row never counted beside the one that counts it leaves
    // the cells to that count, and cells brought to zero are brought there
    // once (each exit is taken from the balance read here: twice would leave
    // them below zero).
    if (!l.TemDiferenca && comContagem.contains(l.Codigo)) continue;
    if (zerados.contains(l.Codigo)) continue;
    zerados.insert(l.Codigo);
    // The row's company is preferred, and the posting's is used when the row has none. The cells
    // come in recno order, so two postings of the same product take its locks in the same
    // sequence.
    for (const Registro& c : registros(QStringLiteral("select grade.recno from estoque inner join grade on "
                                                      "grade.id_estoque=estoque.recno where") +
                                       chaveProduto(l.Codigo, l.Empresa.isEmpty() ? Empresa : l.Empresa) +
                                       QStringLiteral(" order by grade.recno"))) {
      const qint64 celula = c[QStringLiteral("recno")].toLongLong();
      // The movement is the opposite of the balance: a cell holding 3 gets an exit of 3, one at -2
      // an entry of 2, and one at 0 no movement.
      poe(l.Codigo, celula, -saldoTravado(celula));
    }
  }
  QStringList semCelula;
  // The captured cells, summed per cell, of the products counted. Those of a
  // product counted as zero are left where the first pass brings them: cells
  // captured before its count became zero would otherwise be moved twice from
  // one balance and end neither at zero nor at what was captured.
  for (const Registro& c : registros(QStringLiteral("select codigo,id_grade,sum(qtde) qtde from ") +
                                     TabelaGradeAjuste(Sessao) + QStringLiteral(" where maquina=") + q(Sessao.Maquina) +
                                     QStringLiteral(" group by codigo,id_grade order by codigo,id_grade"))) {
    const QString codigo = c[QStringLiteral("codigo")];
    if (!contados.contains(codigo) || zerados.contains(codigo)) continue;
    const qint64 celula = c[QStringLiteral("id_grade")].toLongLong();
    // A captured cell another workstation deleted since (the product's grid
    // made anew) takes no movement: it would be stored on no cell.
    if (!travaCelula(celula)) {
      // The products are gathered rather than refused at the first missing cell, so one message
      // names all of them and the user can capture them again in one go.
      if (!semCelula.contains(codigo)) semCelula << codigo;
      continue;
    }
    const double saldo = SaldoCelulaTravada(rede(), celula);
    // The summed count is rounded to whole units before the exact comparison, so a trace of a
    // fraction in the sum does not create a movement. Counted 5 against a balance of 8 gives an
    // exit of 3, counted 8 against 5 an entry of 3.
    const double contado = double(qRound64(c.num(QStringLiteral("qtde"))));
    if (contado == saldo) continue;
    poe(codigo, celula, contado - saldo);
  }
  // Refuses the posting while it is still being planned: this runs before any number is drawn or
  // document written.
  if (!semCelula.isEmpty())
    throw ERecusaLancamento(QStringLiteral("a grade dos produtos [") + semCelula.join(QStringLiteral(", ")) +
                            QStringLiteral("] foi refeita em outra estação depois da captura (uma célula capturada foi "
                                           "excluída): capture-os de novo e grave !!!"));
}

// Writes one grid document: its header, one item per product (the sum of its
// cells) and one grademovimento row per cell.
void gravaGradeAjuste(const SessaoPrograma& Sessao, const QString& Numero, const QString& Tipo, const QString& Empresa,
                      const QDate& Data, const QList<CelulaPostagem>& Celulas) {
  // No cells, no document: the caller passes an empty number in that case, and a header without a
  // number would be stored otherwise.
  if (Celulas.isEmpty()) return;
  ExecutaSqlLancamento(QStringLiteral("insert into venda (numero,empresa,maquina,tipo,data) values (:n,:e,:m,:t,:d)"),
                       {{QStringLiteral("n"), Numero},
                        {QStringLiteral("e"), Empresa},
                        {QStringLiteral("m"), Sessao.Maquina},
                        {QStringLiteral("t"), Tipo},
                        {QStringLiteral("d"), Data}});
  GravaLog(autorAjuste(Sessao), QStringLiteral("Ajuste de estoque"),
           QStringLiteral("Gerado movimento de número ") + Numero + QStringLiteral(" empresa ") + Empresa);
  // The product balance is not touched here; gravaDocumentoAjuste moves it. Cells of 2 and 3 units
  // of one product make one item of 5 and two grademovimento rows of 2 and 3.
  QMap<QString, double> porProduto;
  for (const CelulaPostagem& c : Celulas) porProduto[c.Codigo] += c.Qtde;
  QMap<QString, qint64> itens;
  for (auto i = porProduto.cbegin(); i != porProduto.cend(); ++i) {
    const Registro p = registro(QStringLiteral("select codigofornecedor,descricao,detalhada,unidade from estoque where") +
                                chaveProduto(i.key(), Empresa));
    ExecutaSqlLancamento(
        QStringLiteral("insert into vendadet (numero,empresa,maquina,tipo,data,codigo,descricao,codigofornecedor,"
                       "unidade,detalhada,qtde) values (:n,:e,:m,:t,:d,:c,:de,:f,:u,:dt,:q)"),
        {{QStringLiteral("n"), Numero},
         {QStringLiteral("e"), Empresa},
         {QStringLiteral("m"), Sessao.Maquina},
         {QStringLiteral("t"), Tipo},
         {QStringLiteral("d"), Data},
         {QStringLiteral("c"), i.key()},
         {QStringLiteral("de"), p[QStringLiteral("descricao")]},
         {QStringLiteral("f"), p[QStringLiteral("codigofornecedor")]},
         {QStringLiteral("u"), p[QStringLiteral("unidade")]},
         {QStringLiteral("dt"), p[QStringLiteral("detalhada")]},
         {QStringLiteral("q"), i.value()}});
    // MySQL keeps this value per connection and the next insert into an auto-numbered table
    // replaces it. It must be read right after the item's insert and on the same connection, or
    // the cells would hang on another item.
    itens[i.key()] = valor(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
  }
  QList<QVariantList> linhas;
  // Each cell points to its product's item through the id kept above, so the items have to be
  // stored first. The values follow the column order of the insert below.
  for (const CelulaPostagem& c : Celulas)
    linhas.append({QStringLiteral("vendadet"), Empresa, Numero, Sessao.Maquina, c.Codigo, itens.value(c.Codigo),
                   c.IdGrade, Tipo, c.Qtde});
  ParametrosSql par;
  const QString valores = ParametrosLinhas(linhas, par);
  ExecutaSqlLancamento(QStringLiteral("insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,"
                                      "id_grade,tipo,qtde) values ") +
                           valores,
                       par);
}

// Writes the entry ("4") or exit ("5") document of the rows and moves their
// balances.
void gravaDocumentoAjuste(const SessaoPrograma& Sessao, const QString& Numero, const QString& Tipo,
                          const QString& Empresa, const QDate& Data, const QList<LinhaAjuste>& Linhas) {
  // An adjustment with only entries writes no exit document, and the other way round. The order
  // inside matters: header, items, balances, and at the end the total, which is known only after
  // the items are worked out.
  if (Linhas.isEmpty()) return;
  const bool entrada = Tipo == u"4";
  ExecutaSqlLancamento(QStringLiteral("insert into venda (numero,maquina,operador,empresa,tipo,data,cliente,vendedor) "
                                      "values (:n,:m,:o,:e,:t,:d,:c,'KELVOR')"),
                       {{QStringLiteral("n"), Numero},
                        {QStringLiteral("m"), Sessao.Maquina},
                        {QStringLiteral("o"), Sessao.Apelido()},
                        {QStringLiteral("e"), Empresa},
                        {QStringLiteral("t"), Tipo},
                        {QStringLiteral("d"), Data},
                        {QStringLiteral("c"), ClienteAjuste}});
  if (entrada)
    GravaLog(autorAjuste(Sessao), QStringLiteral("Ajuste de estoque"),
             QStringLiteral("Gerado movimento de número ") + Numero + QStringLiteral(" empresa ") + Empresa);
  // The products of the rows, read together.
  QStringList codigos;
  // One query for the products of all rows replaces one per row. A code repeated in the list does
  // no harm inside the in (...), and the hash keeps one record per code.
  for (const LinhaAjuste& l : Linhas) codigos << q(l.Codigo);
  QHash<QString, Registro> produtos;
  for (const Registro& p :
       registros(QStringLiteral("select recno,codigo,naturezaentrada,natureza,tributaria,precocompra,precovenda from "
                                "estoque where empresa=") +
                 q(Empresa) + QStringLiteral(" and codigo in (") + codigos.join(u',') + u')'))
    produtos.insert(p[QStringLiteral("codigo")], p);
  QList<QVariantList> itens;
  QList<QPair<qint64, double>> saldos;
  Currency total;
  for (const LinhaAjuste& l : Linhas) {
    const Registro p = produtos.value(l.Codigo);
    // Documents carry positive quantities and the type gives the direction: an exit row with
    // difference -3 is written as 3.
    const double qtde = entrada ? l.SaldoDiferenca : -l.SaldoDiferenca;
    // An entry is valued at the purchase price and an exit at the sale price, unlike the row's
    // Valor in the list, which uses the sale price both ways. The totals of the documents may
    // therefore differ from the listing.
    const Currency preco = p.num(entrada ? QStringLiteral("precocompra") : QStringLiteral("precovenda"));
    const Currency totalItem = double(preco) * qtde;
    // Adds the item totals as they are stored, after their conversion to Currency, so the header
    // agrees with the sum of its items. Adding the raw products of price and quantity could drift
    // from it.
    total = double(total) + double(totalItem);
    // The positions must match the column list of the insert below. The description appears twice
    // because it also fills detalhada.
    itens.append({double(preco), p[entrada ? QStringLiteral("naturezaentrada") : QStringLiteral("natureza")],
                  p[QStringLiteral("tributaria")], double(totalItem), Sessao.Maquina, Tipo, Empresa, Numero, l.Codigo,
                  l.Descricao, l.Unidade, l.CodigoFornecedor, l.Descricao, Data, qtde});
    if (!p.vazio()) saldos.append({p[QStringLiteral("recno")].toLongLong(), qtde});
  }
  constexpr int LoteItens = 500;
  // The same batching as in CapturaAjuste: 700 rows go in as 500 and 200. The parameter list
  // starts empty for each batch, since it belongs to one statement.
  for (int i = 0; i < itens.size(); i += LoteItens) {
    ParametrosSql par;
    const QString valores = ParametrosLinhas(itens.mid(i, LoteItens), par);
    ExecutaSqlLancamento(QStringLiteral("insert into vendadet (precovenda,natureza,sittrib,total,maquina,tipo,empresa,"
                                        "numero,codigo,descricao,unidade,codigofornecedor,detalhada,data,qtde) "
                                        "values ") +
                             valores,
                         par);
  }
  // Called once for the whole document, with positive quantities and the type telling the
  // direction. Passing the signed difference of an exit here would turn the movement around.
  MovimentaSaldosEstoque(saldos, Tipo);
  ExecutaSqlLancamento(QStringLiteral("update venda set total=:t where empresa=:e and numero=:n and maquina=:m"),
                       {{QStringLiteral("t"), double(total)},
                        {QStringLiteral("e"), Empresa},
                        {QStringLiteral("n"), Numero},
                        {QStringLiteral("m"), Sessao.Maquina}});
}

// The products the entry and exit documents move, held for the posting.
void travaProdutosAjuste(const PlanoAjuste& P, const QString& Empresa) {
  // Entries and exits are locked by a single query. Rows without a difference, or with a
  // difference of 0, are in neither list, so a product deleted elsewhere that this posting does
  // not move cannot refuse it.
  QStringList codigos;
  for (const QList<LinhaAjuste>* lista : {&P.Entradas, &P.Saidas})
    for (const LinhaAjuste& l : *lista) codigos << l.Codigo;
  TravaProdutosCapturados(codigos, Empresa);
}

// Registers the client, supplier and seller the adjustment documents refer to. Each insert selects
// its values only when the name is not there yet, so running this at every posting, or again in a
// repeated run, adds nothing after the first time.
void auxiliaresAjuste() {
  const ParametrosSql nome{{QStringLiteral("f"), ClienteAjuste}};
  ExecutaSqlLancamento(QStringLiteral("insert into cliente (Fantasia,Nome,TipoCli,Cidade,UF,Estado) select :f,:f,'BOM',"
                                      "'SALVADOR','BA','BAHIA' from dual where not exists (select 1 from cliente where "
                                      "fantasia=:f)"),
                       nome);
  ExecutaSqlLancamento(QStringLiteral("insert into Fornec (Fantasia,Nome,TipoCli,Contato,Cidade,UF,Estado) select :f,:f,"
                                      "'BOM',:f,'SALVADOR','BA','BAHIA' from dual where not exists (select 1 from "
                                      "fornec where fantasia=:f)"),
                       nome);
  ExecutaSqlLancamento(QStringLiteral("insert into vendedor (nome,apelido) select 'Tramul - Kelvor System','Tramul' "
                                      "from dual where not exists (select 1 from vendedor where apelido='tramul')"),
                       {});
}

}  // namespace

// Locks the given products and returns the codes that no longer exist in the company. The locks
// live as long as the transaction on Conexao, so call it inside one. It reports instead of
// throwing, which leaves the decision to the caller.
QStringList TravaProdutosDaEmpresa(QStringList Codigos, const QString& Empresa, TZConnection* Conexao) {
  Codigos.removeDuplicates();
  // Returns early because an "in ()" without values is not valid SQL.
  if (Codigos.isEmpty()) return {};
  QList<QVariantList> chaves;
  // ParametrosLinhas builds rows, so each code becomes a row of one column, and the statement
  // compares (codigo) in parentheses with those rows.
  for (const QString& c : Codigos) chaves.append({c});
  ParametrosSql par{{QStringLiteral("e"), Empresa}};
  const QString lista = ParametrosLinhas(chaves, par);
  QSet<QString> achados;
  for (const Registro& r : registros(QStringLiteral("select codigo from estoque where empresa=:e and (codigo) in (") +
                                         lista + QStringLiteral(") for update"),
                                     par, Conexao))
    achados.insert(r[QStringLiteral("codigo")]);
  QStringList excluidos;
  for (const QString& c : Codigos)
    if (!achados.contains(c)) excluidos << c;
  return excluidos;
}

// The refusing form of TravaProdutosDaEmpresa. A posting that went on without the deleted products
// would write items whose balance nobody moves; throwing ends the run, and the message tells which
// rows to take out.
void TravaProdutosCapturados(const QStringList& Codigos, const QString& Empresa) {
  const QStringList excluidos = TravaProdutosDaEmpresa(Codigos, Empresa);
  if (!excluidos.isEmpty())
    throw ERecusaLancamento(QStringLiteral("os produtos [") + excluidos.join(QStringLiteral(", ")) +
                            QStringLiteral("] foram excluídos da empresa [") + Empresa +
                            QStringLiteral("] em outra estação depois da captura: retire-os da lista e grave de "
                                           "novo !!!"));
}

QString NumeroNoLancamentoCapturado(const SorteioNumero& Quem, const QString& Empresa, const char* Tipo) {
  QString erro;
  const QString n = ProximoNumeroConexao(Quem, Empresa, QString::fromLatin1(Tipo), QStringLiteral("venda"), &erro);
  // An empty number means the draw failed. It is raised as an error so the posting stops, rather
  // than storing documents that share an empty number.
  if (n.isEmpty()) throw EKvErro(QStringLiteral("não foi possível numerar os documentos: ") + erro);
  return n;
}

QString SucessoAjusteTexto(const QString& Usuario) {
  return Usuario +
         QStringLiteral(", Ajuste de Estoque Realizado com Sucesso, o saldo dos produtos foram ajustados !!!");
}

// Posts the list in three stages: sort the rows into entries and exits, write the documents,
// balances and cell movements in one ExecutaLancamento run, then empty the list. A failure in the
// run comes back as a notice, not an exception, and leaves the list in place for another try.
AvisoAjuste PostaAjuste(const SessaoPrograma& Sessao, const QString& Empresa,
                        const std::function<void(int, int)>& Progresso) {
  const auto passo = [&](int p) {
    if (Progresso) Progresso(p, 4);
  };
  PreparaTabelasAjuste(Sessao);
  const QList<LinhaAjuste> linhas = LinhasAjuste(Sessao);
  PlanoAjuste plano;
  for (const LinhaAjuste& l : linhas) {
    // Rows that were not counted move no balance. Rows with a difference of 0 go into neither
    // document. Both kinds still leave the list when it is emptied at the end.
    if (!l.TemDiferenca) continue;
    if (l.SaldoDiferenca > 0) plano.Entradas.append(l);
    else if (l.SaldoDiferenca < 0) plano.Saidas.append(l);
  }
  passo(1);
  // The numbers of the entry and exit documents, and of the grid documents
  // once its cells say which are needed: drawn in the posting, after its
  // checks, so an adjustment refused or failed takes none from the counters.
  const auto numero = [&](bool Preciso, const char* Tipo) {
    return Preciso ? NumeroNoLancamentoCapturado(sorteioAjuste(Sessao), Empresa, Tipo) : QString();
  };
  try {
    passo(2);
    ExecutaLancamento([&] {
      // A run repeated after a conflict plans the cells again.
      PlanoAjuste grade;
      planoGradeAjuste(Sessao, grade, linhas, Empresa);
      // Comes after the cells and before the numbers: both steps can refuse the posting, and by
      // then no counter should have moved.
      travaProdutosAjuste(plano, Empresa);
      plano.NumeroEntrada = numero(!plano.Entradas.isEmpty(), "EI");
      plano.NumeroSaida = numero(!plano.Saidas.isEmpty(), "SI");
      grade.NumeroGradeSaida = numero(!grade.GradeSaida.isEmpty(), "GS");
      grade.NumeroGradeEntrada = numero(!grade.GradeEntrada.isEmpty(), "GE");
      // Takes the server's day, so documents posted from workstations with different clocks carry
      // one calendar. The text is parsed in the format given, day first.
      const QDate hoje = QDate::fromString(AgoraServidor().DataTexto, QStringLiteral("dd/MM/yyyy"));
      auxiliaresAjuste();
      gravaDocumentoAjuste(Sessao, plano.NumeroEntrada, QStringLiteral("4"), Empresa, hoje, plano.Entradas);
      gravaDocumentoAjuste(Sessao, plano.NumeroSaida, QStringLiteral("5"), Empresa, hoje, plano.Saidas);
      gravaGradeAjuste(Sessao, grade.NumeroGradeSaida, QStringLiteral("M"), Empresa, hoje, grade.GradeSaida);
      gravaGradeAjuste(Sessao, grade.NumeroGradeEntrada, QStringLiteral("I"), Empresa, hoje, grade.GradeEntrada);
      QList<QVariantList> movidos;
      // The captured cells of the moved products are dropped in the same run that posts them. If
      // the posting is undone they are still there, and if it is stored they cannot be posted
      // again with a later adjustment.
      for (const QList<LinhaAjuste>* lista : {&plano.Entradas, &plano.Saidas})
        for (const LinhaAjuste& l : *lista) movidos.append({l.Codigo});
      if (!movidos.isEmpty()) {
        ParametrosSql par{{QStringLiteral("m"), Sessao.Maquina}};
        const QString codigos = ParametrosLinhas(movidos, par);
        ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaGradeAjuste(Sessao) +
                                 QStringLiteral(" where maquina=:m and (codigo) in (") + codigos + u')',
                             par);
      }
    });
  } catch (const std::exception& e) {
    // Logged from the catch, after the run has ended, so the entry is not part of the work that
    // failed.
    GravaLog(autorAjuste(Sessao), QStringLiteral("Ajuste de estoque"),
             QStringLiteral("falhou: ") + QString::fromUtf8(e.what()));
    return avisoAjuste(Sessao.Apelido() +
                           QStringLiteral(", o ajuste de estoque não foi gravado, a lista continua como estava: ") +
                           QString::fromUtf8(e.what()),
                       QString(), QStringLiteral("ERRO"));
  }
  passo(3);
  // Prepared before the list is emptied because the documents are already stored at this point.
  // From here on a failure can only change the text, not turn the result into a refusal.
  AvisoAjuste ok = avisoAjuste(SucessoAjusteTexto(Sessao.Apelido()), QString(), QStringLiteral("ERRO"));
  try {
    // Done outside the posting's run, as the list may be on another connection. It comes after and
    // not before: a failure between the two leaves a list to delete, whereas emptying first could
    // lose the count without posting it.
    executaAjuste(Sessao, QStringLiteral("delete from ") + TabelaAjuste(Sessao));
  } catch (const std::exception& e) {
    // Posted, but the list is still there: posting it again would count twice.
    GravaLog(autorAjuste(Sessao), QStringLiteral("Ajuste de estoque"),
             QStringLiteral("lista não esvaziada: ") + QString::fromUtf8(e.what()));
    ok.Texto = Sessao.Apelido() + QStringLiteral(
                                      ", Ajuste de Estoque Realizado com Sucesso, porém a lista não pôde "
                                      "ser esvaziada: apague-a antes de fazer outro ajuste !!!");
  }
  passo(4);
  ok.Titulo = QStringLiteral("Lembrete !!!");
  return ok;
}
