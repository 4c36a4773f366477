/*
 * Runs a table of numbered checks over products, sales and natures and keeps their findings in
 * sysint as open or solved problems. Each check pairs a scan that finds faulty records with a test
 * that tells whether one record is now right. ValidaEmissaoFiscal registers what a scan finds,
 * then puts the rows still open to the test and dates the solved ones; a scan that finds nothing
 * closes its open rows at once. A problem is recognised again by company, screen, error number and
 * record, so RegistraIntegridade can be called repeatedly for the same one.
 */
#include "fiscal/nfce/UntFuncoesNFCe.h"

#include <QStringList>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using kvrede::rede;
// The server's clock, ready to be joined into a statement unquoted, so rows written from several
// workstations share one time base.
QString agora() { return DataHoraSql(AgoraServidor().DataHoraTexto); }
QString valor(const QString& sql) { return kvschema::Valor(rede(), sql); }
// A record that no longer exists gives an empty text as well, so it counts as not filled and its
// problem is not solved by this test.
bool preenchido(const QString& tabela, const QString& coluna, const QString& recno) {
  return !valor(QStringLiteral("select %1 from %2 where recno=%3").arg(coluna, tabela, EntreAspas(recno))).isEmpty();
}

// Document types whose items take stock out and put it in.
const QString TiposSaida = QStringLiteral("01568AHLPU");
// A type found in neither list has no direction, so condicaoInvertida never matches it.
const QString TiposEntrada = QStringLiteral("247BFZ");

// A sale whose type goes one way while its nature (of the sale or of one item)
// goes the other.
QString condicaoInvertida(const QString& natureza) {
  // Type '1' is in the first list, so nature 1102 (first digit 1) is inverted and 5102 is not;
  // type '2' is in the second, so there 5102 is the inverted one. The test for a blank type is
  // needed because locate of an empty text answers 1, which would put a sale without type in both
  // lists. The natureza argument is a column name and enters the SQL as it is.
  return QStringLiteral(
             "(venda.tipo<>'' and ((locate(venda.tipo,'%1')>0 and left(%3,1) in ('1','2','3')) or "
             "(locate(venda.tipo,'%2')>0 and left(%3,1) in ('5','6','7'))))")
      .arg(TiposSaida, TiposEntrada, natureza);
}

// The faulty records of a check: the record's recno, its company and the text of
// the detail.
struct Achado {
  // Recno is what sysint keeps as id_registro and what Resolvido later receives, so a scan must
  // select the recno of the same table its test reads.
  QString Recno, Empresa, Detalhe;
};

// Erro and Tela together identify the check's rows in sysint, and Erro also finds its texts in
// sysmsg. Changing either for an existing check leaves its open rows unmatched by later runs.
struct Checagem {
  int Erro;
  const char* Titulo;
  const char* Tela;
  std::function<QList<Achado>()> Detecta;
  std::function<bool(const QString& Recno)> Resolvido;
};

// The columns are taken by position, with the recno always first, so the order of the select is
// part of the call. With company column 2 and key column 1, the row (57, 1020, LOJA) and the
// opening "código interno[" give record 57 of LOJA and the text "código interno[LOJA 1020]".
QList<Achado> achados(const QString& sql, int colEmpresa, int colChave, const QString& abre, const QString& separa) {
  QList<Achado> r;
  for (const QStringList& l : kvschema::Linhas(rede(), sql))
    r << Achado{l.value(0), l.value(colEmpresa), abre + l.value(colEmpresa) + separa + l.value(colChave) + u']'};
  return r;
}

// Products: recno, codigo, empresa.
QList<Achado> produtos(const QString& sql) {
  return achados(sql, 2, 1, QStringLiteral("código interno["), QStringLiteral(" "));
}
// Sales: recno, numero, x, empresa.
QList<Achado> vendas(const QString& sql) { return achados(sql, 3, 1, QStringLiteral("["), QStringLiteral(" ")); }

// Products without the PIS (coluna 3) or the COFINS (coluna 4) situation.
QList<Achado> pisCofins(int coluna) {
  // One select brings the products lacking either situation, and the chosen column then keeps
  // those lacking that one. A product with PIS filled and COFINS blank is skipped for column 3 and
  // reported for column 4; one lacking both is reported by both checks, each under its own error
  // number.
  QList<Achado> r;
  for (const QStringList& l : kvschema::Linhas(
           rede(), QStringLiteral("select recno,codigo,empresa,piscst,cofcst from estoque where ativo='S' and ((piscst "
                                  "is null or piscst='') or (cofcst is null or cofcst=''))")))
    if (l.value(coluna).isEmpty())
      r << Achado{l.value(0), l.value(2), QStringLiteral("código interno[%1 %2]").arg(l.value(2), l.value(1))};
  return r;
}

// The order here is the order of running. The numbers are identifiers, not positions, and have
// gaps, so a new check takes a number of its own instead of renumbering the others.
QList<Checagem> checagens() {
  return {
      {1, "Validação código tributário", "Estoque",
       [] {
         return achados(QStringLiteral("select recno,codigo,empresa from estoque where ativo='S' and "
                                       "lower(tipoproduto)='produto' and (tributaria is null or tributaria='')"),
                        2, 1, QStringLiteral("Código interno ["), QStringLiteral(" "));
       },
       [](const QString& r) { return preenchido(QStringLiteral("estoque"), QStringLiteral("tributaria"), r); }},
      {3, "Verificando NCM", "Estoque",
       [] {
         return produtos(
             QStringLiteral("select recno,codigo,empresa from estoque where ativo='S' and (ncm is null or ncm='')"));
       },
       [](const QString& r) { return preenchido(QStringLiteral("estoque"), QStringLiteral("ncm"), r); }},
      {4, "Verificando Pis e Cofin", "Estoque", [] { return pisCofins(3); },
       [](const QString& r) { return preenchido(QStringLiteral("estoque"), QStringLiteral("piscst"), r); }},
      {5, "Verificando Pis e Cofin", "Estoque", [] { return pisCofins(4); },
       [](const QString& r) { return preenchido(QStringLiteral("estoque"), QStringLiteral("cofcst"), r); }},
      {6, "Verificando CFOP no movimento", "Movimento",
       [] {
         return vendas(
             QStringLiteral("select recno,numero,natureza,empresa from venda where (natureza is null or "
                            "natureza='') and (nf is not null and nf<>'')"));
       },
       [](const QString& r) { return preenchido(QStringLiteral("venda"), QStringLiteral("natureza"), r); }},
      {7, "Verificando CFOP invertida no movimento", "Movimento",
       [] {
         // The join yields a line per item, and the grouping by recno brings a sale with several
         // inverted items back as one finding.
         return vendas(
             QStringLiteral("select venda.recno,venda.numero,venda.natureza,venda.empresa from venda inner "
                            "join vendadet on vendadet.numero=venda.numero and vendadet.empresa=venda.empresa "
                            "where (venda.nf is not null and venda.nf<>'') and (%1 or %2) group by "
                            "venda.recno order by venda.numero")
                 .arg(condicaoInvertida(QStringLiteral("venda.natureza")),
                      condicaoInvertida(QStringLiteral("vendadet.natureza"))));
       },
       [](const QString& r) {
         // Only the sale's own nature decides; a sale that is gone stays open.
         return !valor(QStringLiteral("select recno from venda where recno=") + EntreAspas(r)).isEmpty() &&
                valor(QStringLiteral("select recno from venda where recno=%1 and %2")
                          .arg(EntreAspas(r), condicaoInvertida(QStringLiteral("venda.natureza"))))
                    .isEmpty();
       }},
      {8, "Verificando Modelo de documento", "Movimento",
       [] {
         // Characters 21 and 22 of an access key are the document's model, after the state (2),
         // the year and month (4) and the CNPJ (14). A sale with modelo 55 whose key holds 65
         // there is found. A blank modelo is excluded here and belongs to check 12, which asks for
         // a note number instead of a key.
         return vendas(
             QStringLiteral("select recno,numero,substring(danfe,21,2),empresa from venda where (tipo='2' or "
                            "tipo='4') and substring(danfe,21,2)<>modelo and modelo is not null and "
                            "modelo<>'' and (danfe is not null and danfe<>'')"));
       },
       [](const QString& r) {
         // The scan's own condition narrowed to one record: no row means solved. A sale that was
         // deleted also returns no row and so closes, unlike in check 7.
         return valor(QStringLiteral(
                          "select recno from venda where (tipo='2' or tipo='4') and substring(danfe,21,2)<>modelo "
                          "and modelo is not null and modelo<>'' and (danfe is not null and danfe<>'') and "
                          "recno=") +
                      EntreAspas(r))
             .isEmpty();
       }},
      {9, "Verificando movimento sem tipo fiscal", "Movimento",
       [] {
         QList<Achado> r;
         for (const QStringList& l :
              kvschema::Linhas(rede(), QStringLiteral("select venda.recno,vendadet.numero,vendadet.codigo,"
                                                      "vendadet.icms,vendadet.tipotributo,venda.empresa from "
                                                      "venda inner join vendadet on vendadet.numero=venda.numero "
                                                      "and vendadet.empresa=venda.empresa where ") +
                                           QStringLiteral("venda.cupomfiscal<>'' and venda.cupomfiscal is not "
                                                          "null and venda.tipo='1' and (((vendadet.tipotributo is "
                                                          "null or vendadet.tipotributo='') and "
                                                          "coalesce(vendadet.icms,0)=0) or (vendadet.tipotributo "
                                                          "in ('F','I','N') and vendadet.icms>0))")))
           r << Achado{l.value(0), l.value(5), QStringLiteral("[%1 %2]").arg(l.value(5), l.value(2))};
         return r;
       },
       [](const QString& r) {
         // Existence is all that matters, hence the limit of one row: the problem closes when no
         // item of the sale is faulty any more, not just the item named in the detail.
         return valor(
                    QStringLiteral("select venda.recno from venda inner join vendadet on vendadet.numero=venda.numero "
                                   "and vendadet.empresa=venda.empresa where venda.recno=%1 and ((("
                                   "vendadet.tipotributo is null or vendadet.tipotributo='') and "
                                   "coalesce(vendadet.icms,0)=0) or (vendadet.tipotributo in ('F','I','N') and "
                                   "vendadet.icms>0)) limit 0,1")
                        .arg(EntreAspas(r)))
             .isEmpty();
       }},
      {10, "Verificando CFOP na natureza de operação", "Movimento",
       [] {
         return vendas(
             QStringLiteral("select recno,numero,natureza,empresa from venda where natureza not in (select "
                            "codigo from natureza where codigo=venda.natureza) and natureza<>'' and "
                            "natureza is not null"));
       },
       [](const QString& r) {
         // Two ways lead to a solution: the missing nature was registered, or the sale was given
         // one that exists. A nature that was merely blanked does not count, and stays open.
         const QString natureza = valor(QStringLiteral("select natureza from venda where recno=") + EntreAspas(r));
         return !natureza.isEmpty() &&
                !valor(QStringLiteral("select recno from natureza where codigo=") + EntreAspas(natureza)).isEmpty();
       }},
      {11, "Verificando CFOP sem código contábil", "Natureza",
       [] {
         // Only natures in use are checked, whether on an item or on a sale's header; the union
         // removes those that appear in both.
         QStringList usadas;
         for (const QString& n : kvschema::Coluna(rede(), QStringLiteral("select distinct natureza from vendadet where "
                                                                         "natureza<>'' union select distinct natureza "
                                                                         "from venda where natureza<>''")))
           usadas << EntreAspas(n);
         QList<Achado> r;
         // With no nature in use the list would be empty, and "in ()" is not valid SQL.
         if (usadas.isEmpty()) return r;
         // Natures belong to no company: the row keeps an empty one.
         for (const QStringList& l :
              kvschema::Linhas(rede(), QStringLiteral("SELECT recno,codigo FROM natureza where "
                                                      "codigo in (%1) and (contanaliticacontabil "
                                                      "is null or contanaliticacontabil='')")
                                           .arg(usadas.join(u','))))
           r << Achado{l.value(0), QString(), QStringLiteral("[%1]").arg(l.value(1))};
         return r;
       },
       [](const QString& r) {
         // The record number leads to the code and the code to the account, so the answer is that
         // of the nature as the movements refer to it.
         const QString codigo = valor(QStringLiteral("select codigo from natureza where recno=") + EntreAspas(r));
         return !valor(QStringLiteral("select contanaliticacontabil from natureza where codigo=") + EntreAspas(codigo))
                     .isEmpty();
       }},
      {12, "Verificando Movimento sem modelo", "Movimento",
       [] {
         return vendas(
             QStringLiteral("select recno,numero,modelo,empresa from venda where (modelo='' or modelo is "
                            "null) and nf <>'' and nf is not null"));
       },
       [](const QString& r) { return preenchido(QStringLiteral("venda"), QStringLiteral("modelo"), r); }},
      {13, "Verificando Movimento NF sem série definida", "Movimento",
       [] {
         return vendas(
             QStringLiteral("select recno,numero,modelo,empresa from venda where (serie='' or serie is null) "
                            "and nf <>'' and nf is not null"));
       },
       [](const QString& r) { return preenchido(QStringLiteral("venda"), QStringLiteral("serie"), r); }},
  };
}

}  // namespace

void RegistraIntegridade(const QString& Tela, const QString& Empresa, const QString& Registro, int Erro,
                         const QString& Detalhe) {
  // Takes the program's session at the moment of the call; a caller with many problems to write
  // takes it once and uses the other overload.
  RegistraIntegridade(SessaoCaixaDosGlobais(SessaoDoPrograma()), Tela, Empresa, Registro, Erro, Detalhe);
}

void RegistraIntegridade(const SessaoCaixa& Sessao, const QString& Tela, const QString& Empresa,
                         const QString& Registro, int Erro, const QString& Detalhe) {
  const QString erro = QString::number(Erro);
  // Only open rows block the insert. A problem that was solved and comes back gets a new row, and
  // the old one keeps its solution date as history.
  if (!valor(QStringLiteral("select recno from sysint where empresa=%1 and descricaotela=%2 and id_erro=%3 and "
                            "id_registro=%4 and datahorasolucao is null")
                 .arg(EntreAspas(Empresa), EntreAspas(Tela), erro, EntreAspas(Registro)))
           .isEmpty())
    return;
  // The texts are read by position with value(), which gives an empty text for a missing column.
  // An error number absent from sysmsg is therefore still registered, with the caller's detail
  // alone.
  const QStringList catalogo = kvschema::Linha(
      rede(), QStringLiteral("select id_tipoErro,descricaodetalhadaerro,descricaodetalhadasolucao from sysmsg where "
                             "id_erro=") +
                  erro);
  // The row keeps the description of the type, not its id, so renaming a type in systip does not
  // change the problems already written.
  const QString tipo =
      valor(QStringLiteral("select Descricao from systip where Id_SysTip=") + EntreAspas(catalogo.value(0)));
  const QString detalhe =
      Detalhe + QStringLiteral("\r\n") + catalogo.value(1) + QStringLiteral("\r\n") + catalogo.value(2);
  // The values are joined in the order of the column list, so a new column needs its value at the
  // same place. The time and the error number go in without EntreAspas: the first comes from
  // DataHoraSql ready for SQL, the second is a number.
  ExecutaSql(QStringLiteral("INSERT INTO sysint (datahora, indentidademaquina, empresa, SysTipMsg, id_erro, "
                            "detalheerro, descricaotela, id_registro) value(") +
                 QStringList{agora(), EntreAspas(Sessao.Ip + u'(' + Sessao.Maquina + u')'), EntreAspas(Empresa),
                             EntreAspas(tipo), erro, EntreAspas(detalhe), EntreAspas(Tela), EntreAspas(Registro)}
                     .join(u',') +
                 u')',
             rede());
}

void ValidaEmissaoFiscal(const QString& Verificacao, const QString& Empresa) {
  const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());  // the workstation the problems name
  const QList<Checagem> lista = checagens();
  MostraProgresso(QStringLiteral("Validação para emissão fiscal"), QStringLiteral("criar"), QString(), -1, 15);
  for (const Checagem& v : lista) {
    // "7" runs check 7 alone and an empty text runs them all. A text that is no number converts to
    // 0, which is no check's number, so nothing runs.
    if (!Verificacao.isEmpty() && Verificacao.toInt() != v.Erro) continue;
    const QString tela = QString::fromUtf8(v.Tela);
    MostraProgresso(QString(), QStringLiteral("andamento"), QString::fromUtf8(v.Titulo), 1, 0);
    QList<Achado> encontrados = v.Detecta();
    if (!Empresa.isEmpty())
      encontrados.removeIf([&](const Achado& a) { return a.Empresa.compare(Empresa, Qt::CaseInsensitive) != 0; });
    // Begins with a blank so that it can follow any statement. The closing updates and the list of
    // open rows share it, so they all speak of the same rows, and a row already solved keeps its
    // first solution date.
    const QString abertos = QStringLiteral(" where id_erro=%1 and descricaotela=%2 and datahorasolucao is null")
                                .arg(QString::number(v.Erro), EntreAspas(tela));
    const QString solucao = agora();  // the rows this check solves share its moment
    if (encontrados.isEmpty()) {
      ExecutaSql(QStringLiteral("update sysint set datahorasolucao =") + solucao + abertos, rede());
      continue;
    }
    // Registering comes before the test of the open rows, so the pass below covers both the rows
    // just written and those left by earlier runs.
    for (const Achado& a : encontrados) RegistraIntegridade(sessao, tela, a.Empresa, a.Recno, v.Erro, a.Detalhe);
    // The test is asked of the record, not of the findings: a row left by an earlier run can close
    // although the scan still found other records. Each solved row is then updated by its own
    // recno.
    for (const QStringList& l :
         kvschema::Linhas(rede(), QStringLiteral("select recno,id_registro from sysint") + abertos))
      if (v.Resolvido(l.value(1)))
        ExecutaSql(QStringLiteral("update sysint set datahorasolucao=") + solucao + abertos +
                       QStringLiteral(" and recno=") + EntreAspas(l.value(0)),
                   rede());
  }
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
}
