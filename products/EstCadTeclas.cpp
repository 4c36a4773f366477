/*
 * Answers what a key, a grid cell, a column title or a clicked label means on the product
 * register, mostly by looking names up in fixed tables. The caller describes the situation, for
 * example in LugarTecla or CelulaEstoque, and carries out the returned action, lookup or colour
 * itself. Control, grid and column names are the link to the screen, so a renamed control must be
 * renamed here as well. The functions at the end are the ones that reach the database:
 * SemeiaTabelaCest asks TabelaCestVazia first, then obtains the released script, and only then
 * runs it.
 */
#include "products/EstCadTeclas.h"

#include <QFile>
#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

// ---- Where a key falls

bool VirgulaNoLugarDoPonto(const LugarTecla& L) {
  // On the tax tab the control's name does not matter: being a data-bound edit is enough.
  if (L.Pagina == u"PgImposto" && L.EditDeDados) return true;
  static const QStringList precos = {
      QStringLiteral("PrecoCompra"), QStringLiteral("PrecoVenda"),    QStringLiteral("DbDolar"),
      QStringLiteral("PrecoRevenda"), QStringLiteral("IPI"),          QStringLiteral("DbPeso"),
      QStringLiteral("DbPesoLiquido"), QStringLiteral("PrecoCusto"),  QStringLiteral("PrecoPromocao"),
      QStringLiteral("CustoMedio"),  QStringLiteral("PrecoMinimo"),   QStringLiteral("PrecoPromocaoRevenda"),
      QStringLiteral("MargemLucro"), QStringLiteral("ComissaoValor")};
  // Control names must match in case, while the column names below may come in either case.
  if (precos.contains(L.Controle)) return true;
  return L.ColunaEstoque.compare(u"MINIMO", Qt::CaseInsensitive) == 0 ||
         L.ColunaCotacao.compare(u"PRECOVENDA", Qt::CaseInsensitive) == 0;
}

AcaoEnter AcaoDoEnter(const LugarTecla& L) {
  // With 5 columns, index 4 is the last. A grid with no columns also counts as being on its last
  // one, since 0 >= -1, so Enter never asks for a next column there.
  const bool ultima = L.ColunaGrade >= L.ColunasGrade - 1;
  if (L.Grade == u"DbgComissao") return ultima ? AcaoEnter::GravaComissao : AcaoEnter::ProximaColuna;
  // The product grid is left one column early: with 10 columns, indexes 0 to 7 move on, while 8
  // and 9 both go to the complementary data.
  if (L.Grade == u"DbgEstoque")
    return L.ColunaGrade < L.ColunasGrade - 2 ? AcaoEnter::ProximaColuna : AcaoEnter::DadosComplementares;
  if (L.Grade == u"DbgEstoqueUnidade" || L.Grade == u"DbgPrecoHora" || L.Grade == u"DbgGradeNovo" ||
      L.Grade == u"DbgCotacao")
    return ultima ? AcaoEnter::GravaLinha : AcaoEnter::ProximaColuna;
  // Reached only when none of the grids above has the focus, so a grid outside those names is
  // treated like a plain control.
  if (L.Controle == u"MemoFormula") return AcaoEnter::Nenhuma;
  return AcaoEnter::ProximoControle;
}

// Tecla is a key code, not a typed character: letter keys carry the code of the capital, so a
// lower-case 'v' would reach the default. The braces fill Atalho in the order Acao, Pagina, Foco,
// Botao. F, L, P and S change meaning while the filter panel is open.
Atalho AtalhoAlt(int Tecla, bool FiltroVisivel) {
  switch (Tecla) {
    case 'V':
      return {AcaoAlt::FocaVenda, {}, QStringLiteral("PrecoVenda"), {}};
    case 'D':
      return {AcaoAlt::Calendario, {}, {}, QStringLiteral("BtCalendario")};
    case 'E':
      return {AcaoAlt::Excluir, {}, {}, QStringLiteral("BtExcluir")};
    case 'F':
      // The same key opens the panel and, once it is open, applies it; neither use depends on a
      // button.
      return {FiltroVisivel ? AcaoAlt::AplicaFiltro : AcaoAlt::AbreFiltro, {}, {}, {}};
    case 'L':
      return {FiltroVisivel ? AcaoAlt::LimpaFiltro : AcaoAlt::Cancela, {}, {}, {}};
    case 'P':
      // With the panel open the action belongs to the filter, so no button is named and a disabled
      // BtImprimir does not hold it back.
      if (FiltroVisivel) return {AcaoAlt::FiltraEImprime, {}, {}, {}};
      return {AcaoAlt::Imprime, {}, {}, QStringLiteral("BtImprimir")};
    case 'S':
      // S also closes the panel after applying, unlike F, which leaves it open.
      if (FiltroVisivel) return {AcaoAlt::AplicaEFechaFiltro, {}, {}, {}};
      return {AcaoAlt::Grava, {}, {}, QStringLiteral("BtGravar")};
    case 'N':
      return {AcaoAlt::Clona, {}, {}, QStringLiteral("BtEstoqueClonar")};
    case 'T':
      return {AcaoAlt::Calculadora, {}, {}, QStringLiteral("BtCalculadora")};
    case '1':
      return {AcaoAlt::Aba, QStringLiteral("PgComplemento"), QStringLiteral("CbTipo"), {}};
    case '2':
      return {AcaoAlt::Aba, QStringLiteral("PgFiscal"), QStringLiteral("DbCodigoTributario"), {}};
    case '3':
      // Foco stays empty, so the tab opens without a control being named for the focus; the same
      // goes for key 4.
      return {AcaoAlt::Aba, QStringLiteral("PgGrade"), {}, {}};
    case '4':
      return {AcaoAlt::Aba, QStringLiteral("PgEstoqueUnidade"), {}, {}};
    case '5':
      return {AcaoAlt::Aba, QStringLiteral("PgFoto"), QStringLiteral("DbCaminho"), {}};
    case '6':
      return {AcaoAlt::Aba, QStringLiteral("PgCalcularPreco"), QStringLiteral("DbCusto"), {}};
    case '7':
      return {AcaoAlt::Aba, QStringLiteral("PgCotacao"), QStringLiteral("DbgCotacao"), {}};
    case '8':
      return {AcaoAlt::Aba, QStringLiteral("PgBrisvel"), QStringLiteral("DbImpressora"), {}};
    case '9':
      return {AcaoAlt::Aba, QStringLiteral("PgFormula"), QStringLiteral("MemoFormula"), {}};
    default:
      // An empty Atalho has the action Nenhuma, which tells the caller that the key has no
      // shortcut.
      return {};
  }
}

AcaoTeclaBaixa AcaoCtrl(int Tecla, TShiftState Shift, bool NaGrade) {
  // The mask drops other state bits such as mouse buttons. Only Ctrl is tested afterwards, so
  // Ctrl+Shift with a key in a grid is swallowed as well.
  const TShiftState mods = Shift & (ssShift | ssAlt | ssCtrl);
  // Tested before the grid rule because it holds outside grids too.
  if ((mods & ssCtrl) && Tecla == VK_DELETE) return AcaoTeclaBaixa::Engole;
  // Standing ahead of the grid rule, this lets Ctrl+F1 in a grid still open the help.
  if (Tecla == VK_F1) return AcaoTeclaBaixa::Ajuda;
  if ((mods & ssCtrl) && NaGrade) return AcaoTeclaBaixa::Engole;
  return AcaoTeclaBaixa::Segue;
}

std::optional<ConsultaF3> ConsultaDaColuna(const QString& Grade, const QString& Coluna) {
  // The column may come in any case, but the grid name must match exactly.
  const QString c = Coluna.toLower();
  // The parameters follow the field order of ConsultaF3, since the braces fill it by position.
  // Only the title is read as UTF-8, because it alone carries accents.
  const auto f3 = [](const char* g, const char* col, const char* t, const char* b, const char* m, const char* d,
                     const char* r, const char* destino, int l, const char* titulo, const char* depois) {
    return ConsultaF3{QString::fromLatin1(g), QString::fromLatin1(col), QString::fromLatin1(t),
                      QString::fromLatin1(b), QString::fromLatin1(m), QString::fromLatin1(d),
                      QString::fromLatin1(r), QString::fromLatin1(destino), l, QString::fromUtf8(titulo),
                      QString::fromLatin1(depois)};
  };
  if (Grade == u"DbgEstoqueUnidade" && c == u"unidade")
    return f3("DbgEstoqueUnidade", "unidade", "unidade", "rede", "descricao", "verunidade", "descricao", "unidade",
              300, "Tabela de unidades", "");
  // The list shows the description but hands back recno into id_gradedesc1, so the row is tied to
  // the description's record and not to its text. The unit lookup above stores the text itself.
  if (Grade == u"DbgGradeNovo" && c == u"descricao1")
    return f3("DbgGradeNovo", "descricao1", "gradedesc1", "rede", "gradedesc1", "gradedesc1ver", "recno",
              "id_gradedesc1", 300, "Descrição da Grade", "");
  if (Grade == u"DbgGradeNovo" && c == u"descricao2")
    return f3("DbgGradeNovo", "descricao2", "gradedesc2", "rede", "gradedesc2", "gradedesc2ver", "recno",
              "id_gradedesc2", 300, "Descrição da Grade", "");
  // An empty table name with "tmp" is the same pair that DbEmpresaBaixa has in ListasDeCodigo,
  // where it stands for the workstation's companies table.
  if (Grade == u"DbgEstoque" && c == u"empresa")
    return f3("DbgEstoque", "empresa", "", "tmp", "Descricao", "", "Descricao", "empresa", 250, "Empresas do Grupo",
              "");
  // After the choice the selection moves on to "comper", ready for the next value; the supplier
  // lookup below does the same with "DATA".
  if (Grade == u"DbgComissao" && c == u"nome")
    return f3("DbgComissao", "nome", "vendedor", "rede", "Nome", "", "Nome", "nome", 300, "Vendedores", "comper");
  if (Grade == u"DbgCotacao" && c == u"fornecedor")
    return f3("DbgCotacao", "fornecedor", "Fornec", "rede", "Nome", "", "Nome", "fornecedor", 300, "Fornecedores",
              "DATA");
  // No value means the column has no F3 lookup, so the caller must test the result before using
  // it.
  return std::nullopt;
}

// ---- Drop-down code lists

const std::vector<ListaCodigo>& ListasDeCodigo() {
  // The lambda runs once, on the first call. ListaDoCampo hands out pointers into this vector, so
  // it must stay unchanged afterwards.
  static const std::vector<ListaCodigo> listas = [] {
    // mantem defaults to false, so only the rows that end in true keep the keyboard on entry.
    const auto l = [](const char* campo, const char* tabela, const char* coluna, const char* banco,
                      const char* proximo, const char* retorno, int altura, bool mantem = false) {
      return ListaCodigo{QString::fromLatin1(campo),   QString::fromLatin1(tabela),  QString::fromLatin1(coluna),
                         QString::fromLatin1(banco),   QString::fromLatin1(proximo), QString::fromLatin1(retorno),
                         altura,                       mantem};
    };
    // The fifth value chains the fields: a choice in DbeFornecedor leads to DbGrupo, then
    // DbSubGrupo, then PrecoMinimo. The filter panel's rows fall back to CodigoFiltro and the
    // register's to DbgEstoque, except DbCodigoServico, which returns to DbBaseFixa. A field added
    // in the middle of a chain needs the row before it changed as well.
    return std::vector<ListaCodigo>{
        l("DbCodigoAnp", "pisanp", "codigo", "rede", "DbExcIpi", "DbgEstoque", 6),
        l("DbCodigoCest", "tabcest", "cest", "rede", "DbCodigoAnp", "DbgEstoque", 6),
        l("DbCodigoServico", "pisservico", "codigo", "rede", "DbNcm", "DbBaseFixa", 6),
        l("DbGeneroItem", "generoitem", "codigo", "rede", "DbPisCstCompra", "DbgEstoque", 6),
        l("DbCodigoIpi", "ipi", "codigoipi", "rede", "DbCnae", "DbgEstoque", 6),
        l("DbPisCstCompra", "tribpiscofins", "codigo", "rede", "DbCofCstCompra", "DbgEstoque", 6),
        l("DbPisCst", "tribpiscofins", "codigo", "rede", "DbCofCst", "DbgEstoque", 8),
        l("DbCofCst", "tribpiscofins", "codigo", "rede", "DbCodigoAnterior", "DbgEstoque", 8),
        l("DbCofCstCompra", "tribpiscofins", "codigo", "rede", "DbCodTrib", "DbgEstoque", 6),
        l("DbEmpresaBaixa", "", "descricao", "tmp", "DbImpressora", "DbgEstoque", 6, true),
        l("DbUnidade", "unidade", "descricao", "rede", "Obs", "DbgEstoque", 10, true),
        l("DbGrupo", "grupo", "descricao", "rede", "DbSubGrupo", "DbgEstoque", 8),
        l("DbExtra1", "extra1", "descricao", "rede", "DbExtra2", "DbgEstoque", 7),
        l("DbExtra2", "extra2", "descricao", "rede", "DbExtra3", "DbgEstoque", 7),
        l("DbExtra3", "extra3", "descricao", "rede", "DbQtdeBarra", "DbgEstoque", 7),
        l("DbSubGrupo", "subgrupo", "descricao", "rede", "PrecoMinimo", "DbgEstoque", 8),
        l("DbeFornecedor", "fornec", "fantasia", "rede", "DbGrupo", "DbgEstoque", 10),
        l("DbNcm", "ibptax", "codigo", "local", "DbCfopEntrada", "DbgEstoque", 8),
        l("GrupoFiltro", "grupo", "descricao", "rede", "SubGrupoFiltro", "CodigoFiltro", 8),
        l("SubGrupoFiltro", "subgrupo", "descricao", "rede", "CbPesavel", "CodigoFiltro", 8),
        l("Extra1Filtro", "extra1", "descricao", "rede", "MenorVenda", "CodigoFiltro", 8),
        l("Extra2Filtro", "extra2", "descricao", "rede", "Extra3Filtro", "CodigoFiltro", 8),
        l("Extra3Filtro", "extra3", "descricao", "rede", "LocalFiltro", "CodigoFiltro", 6),
    };
  }();
  return listas;
}

const ListaCodigo* ListaDoCampo(const QString& Campo) {
  // The loop variable must be a reference: its address is returned, and a copy would be gone when
  // the function ends. The caller does not own the pointer.
  for (const ListaCodigo& l : ListasDeCodigo())
    if (l.Campo == Campo) return &l;
  // A null pointer says that the field has no code list.
  return nullptr;
}

FonteLista FonteSubGrupo(const QString& Grupo, bool GrupoTemPares) {
  // Both conditions are needed: a blank group has no pairs to filter by, and a group without pairs
  // would give an empty list. The column differs too, "subgrupo" in the pairs table and
  // "descricao" in the full one.
  if (!Grupo.trimmed().isEmpty() && GrupoTemPares)
    return {QStringLiteral("grusub"), QStringLiteral("subgrupo"), QStringLiteral(" where grupo=") + EntreAspas(Grupo)};
  return {QStringLiteral("subgrupo"), QStringLiteral("descricao"), QString()};
}

// ---- Product grid colours

CorCelulaEstoque CorDaCelula(const CelulaEstoque& C, CorCelulaEstoque Padrao) {
  // The braces below set background first, then font. The early rules change only the background,
  // so the grid's own font survives them, while the later ones replace both.
  CorCelulaEstoque c = Padrao;
  const QString campo = C.Campo.toUpper();
  if (C.Recno % 2 == 0) c.Fundo = CorLinhaPar;
  // Runs after the striping, so a read-only cell is silver on even rows too.
  if (C.SoLeitura || campo == u"SALDO") c.Fundo = clSilver;
  if (campo == u"CODIGO" && C.CodigoTravado) c.Fundo = clSilver;
  // The type colours override silver as well, so a read-only cell of a service is no longer grey.
  // "Produto" has no branch and keeps what the earlier rules gave.
  if (C.TipoProduto == u"Serviço") c = {16747146, clWhite};
  else if (C.TipoProduto == u"Locação") c = {8235263, clBlack};
  else if (C.TipoProduto == u"Matéria Prima") c = {9830293, clBlack};
  else if (C.TipoProduto == u"Patrimônio") c = {clPurple, clWhite};
  else if (C.TipoProduto == u"Consumo") c = {clAqua, clBlack};
  // Anything but "S" counts as inactive, an empty value included, and hides the colour of the
  // type.
  if (C.Ativo != u"S") c = {CorEntrada, clBlack};
  if (campo == u"SALDO") {
    // With a minimum of 5, a balance of 3 gives red on white, while a balance of 5 changes
    // nothing.
    if (C.Minimo > C.Saldo) c = {clWhite, clRed};
    // Must follow the minimum test: a balance of -2 with minimum 0 meets both, and the later rule
    // turns it into white on red.
    if (C.Saldo < 0) c = {clRed, clWhite};
  }
  // Last of all, so the focused cell stays visible whatever its type, state or balance.
  if (C.SelecionadaComFoco) c = {clYellow, clBlack};
  return c;
}

CorCelulaEstoque CorDaCelulaDetalhe(int Recno, bool SoLeitura, bool SelecionadaComFoco, CorCelulaEstoque Padrao) {
  CorCelulaEstoque c = Padrao;
  // Rows with an even Recno are striped; the read-only silver and then the focus colours replace
  // the stripe, in the same order as in CorDaCelula.
  if (Recno % 2 == 0) c.Fundo = CorLinhaPar;
  if (SoLeitura) c.Fundo = clSilver;
  if (SelecionadaComFoco) c = {clYellow, clBlack};
  return c;
}

// ---- Ordering by a title

QString SqlOrdenada(const QString& CondicaoFiltro, const QString& Campo) {
  // The column goes into the statement as bare text, so only a plain identifier is accepted:
  // "Descricao" passes, while "estoque.Descricao", "1a" or an empty name falls back to Codigo.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  const QString col = nome.match(Campo).hasMatch() ? Campo : QStringLiteral("Codigo");
  // Unlike the unfiltered branch of SqlListaEstoque, this has no limit: ordering by a title brings
  // every matching product. An empty condition only leaves a double space.
  return QStringLiteral("select * from estoque ") + CondicaoFiltro + QStringLiteral(" order by ") + col;
}

QString PerguntaOrdenarEditando(const QString& Apelido, const QString& Campo, const QString& Estado) {
  // Only the text is built here; the caller has to ask and act on the answer, since ordering
  // discards the row being edited.
  return Apelido + QStringLiteral(", Atenção. você click no barra de títulos [") + Campo +
         QStringLiteral("] para ordenar por este campo porém ") + QStringLiteral(" você está no modo de [") + Estado +
         QStringLiteral("] de itens, se o sistema ordenar pelo título que clickou os dados alterados serão perdidos,  ") +
         QStringLiteral(" confirma operação ?");
}

// ---- Label lookups

std::optional<ConsultaRotulo> ConsultaDoRotulo(const QString& Rotulo) {
  struct Linha {
    // Several names separated by single spaces, so that a label and its icon, or a whole group of
    // labels, share one row.
    const char* rotulos;
    const char* tabela;
    const char* direito;
    const char* modo;
  };
  // Adjacent literals are joined by the compiler. In the long row for NaturezaOperacao the space
  // that ends the first literal keeps two names apart; without it neither of them would be found.
  static const Linha linhas[] = {
      {"LbGrupo ImGrupo", "Grupo", "vergrupo", ""},
      {"LbSubGrupo ImSubGrupo", "SubGrupo", "versubgrupo", ""},
      {"LbUnidade ImUnidade", "Unidade", "verunidade", ""},
      {"LbExtra1 ImExtra1", "Extra1", "verextra1", "M"},
      {"LbExtra2 ImExtra2", "Extra2", "verextra2", "M"},
      {"LbExtra3 ImExtra3", "Extra3", "verextra3", "M"},
      {"LbNaturezaSaida LbNaturezaEntrada LbDescricaoNaturezaCodigo LbDescricaoCfopEntrada "
       "ImNaturezaOperacaoSaida ImNaturezaOperacaoEntrada",
       "NaturezaOperacao", "vernatureza", ""},
      {"LbPis LbCofins LbPisCompra LbCofinsCompra LbPisCst LbCofCst LbPisCstCompra LbCofCstCompra", "TribPisCofins",
       "piscofinsver", ""},
      {"LbGeneroItem", "generoitem", "generoitemver", ""},
      {"LbCodigoServico", "pisservico", "pisservicover", ""},
      {"LbCodigoAnp", "pisanp", "pisanpver", ""},
      {"LbCodigoIpi", "ipi", "ipiver", ""},
      {"LbCest", "tabcest", "", ""},
      {"LbNcm", "ibptax", "", ""},
      {"LbFornecedor", "fornec", "", "M"},
  };
  // Splitting compares whole names: a plain substring search would also accept a fragment such as
  // "LbPisC". The result carries the name that was asked for, not the whole group.
  for (const Linha& l : linhas)
    if (QString::fromLatin1(l.rotulos).split(u' ').contains(Rotulo))
      return ConsultaRotulo{Rotulo, QString::fromLatin1(l.tabela), QString::fromLatin1(l.direito),
                            QString::fromLatin1(l.modo)};
  return std::nullopt;
}

// With "and" binding tighter than "or", a search term added to "a or b or c" without the
// parentheses would limit only the last test, and the first two would let every situation through.
QString FiltroSituacaoTributaria(const QString& Empresa) {
  // In parentheses: the lookup's search adds its own condition with "and".
  return QStringLiteral(" where (tributo.empresa=") + EntreAspas(Empresa) +
         QStringLiteral(" or tributo.empresa is null or empresa='')");
}

// ---- Tax tab captions

const std::vector<RotuloImposto>& RotulosDeImposto() {
  // The label cannot be derived from the column by dropping the underscore: "Lb_Fti" belongs to
  // "LbImpFti", so each pair is written out.
  static const std::vector<RotuloImposto> rotulos = {
      {"Lb_Suframa", "LbSuframa"},   {"Lb_Cssl", "LbCssl"},       {"Lb_Uea", "LbUea"},
      {"Lb_Fmpes", "LbFmpes"},       {"Lb_CreditoEstimulo", "LbCreditoEstimulo"},
      {"Lb_Fti", "LbImpFti"},        {"Lb_Ext01", "LbImpExt01"},  {"Lb_Ext02", "LbImpExt02"},
      {"Lb_Ext03", "LbImpExt03"},    {"Lb_Ext04", "LbImpExt04"}};
  return rotulos;
}

// ---- CEST table

bool TabelaIbptaxVazia(TZConnection* Conexao) {
  try {
    TZQuery q(Conexao);
    // One row is enough to answer, so the table is not read any further.
    q.SQL.SetText(QStringLiteral("select codigo from ibptax limit 0,1"));
    q.Open();
    return q.IsEmpty();
  } catch (...) {
    // A missing table makes the query throw, and that counts as empty. So does any other failure,
    // such as a lost connection.
    return true;
  }
}

bool TabelaCestVazia(TZConnection* Conexao) {
  try {
    TZQuery q(Conexao);
    q.SQL.SetText(QStringLiteral("select cest from tabcest limit 0,1"));
    q.Open();
    return q.IsEmpty();
  } catch (...) {
    // The opposite of TabelaIbptaxVazia: a failed query answers "not empty", so SemeiaTabelaCest
    // does not run a script on a database it could not read.
    return false;
  }
}

bool SemeiaTabelaCest(const QString& Apelido, TZConnection* Conexao, const QString& Arquivo) {
  // The cheap tests come first, so the script is neither read nor checked when the table has rows
  // or the file is absent.
  if (!TabelaCestVazia(Conexao) || !QFile::exists(Arquivo)) return false;
  // Read once: the bytes whose hash is released are the bytes run.
  const std::optional<QByteArray> conteudo = LeCodigoLiberado(Apelido, Arquivo, QStringLiteral("tabcest.sql"));
  // Without released content nothing runs, and the caller gets the same false as for a table
  // already filled.
  if (!conteudo) return false;
  // "\r\n" has to come first in the pattern: with "\r" tried ahead of it, each Windows line end
  // would count twice and put an empty line after every real one.
  QStringList linhas = QString::fromUtf8(*conteudo).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // A file that ends in a line break leaves one empty entry: "a\nb\n" splits into "a", "b" and "".
  // Only that last one is removed; blank lines inside the script stay.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  TZSQLProcessor script(Conexao);
  script.Script = linhas;
  // There is no catch here, unlike in the table tests, so an exception from the script reaches the
  // caller. True therefore means that Execute came back normally.
  script.Execute();
  return true;
}
