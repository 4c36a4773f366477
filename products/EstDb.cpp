/*
 * Runs the product register's data side: the Estoque query holds the product list, and companion
 * queries hold its units, hourly prices, quotations, commissions, grid cells and photo. The
 * constructor gives each query its SQL and ties the dataset events to the methods below, so most
 * of the control flow starts from a scroll, edit or insert of Estoque. A scroll posts pending
 * photo and store edits, refreshes the status panels and reloads the detail of the visible page.
 * An insert picks a company, fills defaults, may suggest a code and copies the tax rates. Refusals
 * go through recusa, which aborts the running operation. The window pointer may be null, and the
 * methods then go on without it.
 */
#include "products/EstDb.h"
#include "products/AutorDaSessao.h"

#include <utility>
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"

namespace {


using kvtextos::kAtencao;

// The conditions of a product code that counts as a number: no letter, none of
// the punctuation a formatted code carries, above zero.
const QString kCodigoNumerico =
    QStringLiteral("codigo not regexp '[A-Z]' and codigo not regexp '[.,!@#$%^&*-]' and cast(codigo as unsigned)>0");

// Reads a column of the current row as a number. A column the query lacks counts as 0, so a caller
// can name columns that not every database has.
double numero(const TZQuery& q, const char* Campo) {
  const TField* f = q.FindField(QString::fromLatin1(Campo));
  return f ? f->AsFloat() : 0;
}

}  // namespace

// The handlers set here capture this, so the object must stay at one address for as long as its
// queries can fire events. Tela is kept as a plain pointer and may be null; the methods test it
// before use.
TEstoqueArquivos::TEstoqueArquivos(const SessaoPrograma& Sessao, TelaEstoque* Tela, ServicosEstoque Servicos)
    : sessao_(Sessao),
      Estoque(rede()),
      Natureza(rede()),
      Cotacao(rede()),
      VendedorCom(rede()),
      EstoqueImagem(rede()),
      GradeNovo(rede()),
      EstUnidade(rede()),
      PrecoHora(rede()),
      EstoqueLoja(rede()),
      tela_(Tela),
      servicos_(std::move(Servicos)) {
  const std::pair<TZQuery*, const char*> nomes[] = {
      {&Estoque, "Estoque"},         {&Natureza, "Natureza"},           {&Cotacao, "Cotacao"},
      {&VendedorCom, "VendedorCom"}, {&EstoqueImagem, "EstoqueImagem"}, {&GradeNovo, "GradeNovo"},
      {&EstUnidade, "EstUnidade"},   {&PrecoHora, "PrecoHora"},         {&EstoqueLoja, "EstoqueLoja"}};
  for (const auto& [q, nome] : nomes) q->SetName(QString::fromLatin1(nome));
  // With no order by, the server decides which 100 rows make up this first list.
  Estoque.SQL.SetText(QStringLiteral("select * from estoque limit 0,100"));
  Natureza.SQL.SetText(QStringLiteral("select * from natureza order by descricao"));
  Cotacao.SQL.SetText(QStringLiteral("select * from cotacao order by codigo"));
  VendedorCom.SQL.SetText(QStringLiteral("select * from vendedorcom"));
  // A second query on the table Estoque also reads, with an edit state of its own: a photo can be
  // pending here while the product row is only being browsed. EstoqueAfterScroll later narrows it
  // to one product.
  EstoqueImagem.SQL.SetText(QStringLiteral("select * from estoque"));
  GradeNovo.SQL.SetText(QStringLiteral("select * from grade"));
  EstUnidade.SQL.SetText(QStringLiteral("select * from estoqueunidade"));
  PrecoHora.SQL.SetText(QStringLiteral("select * from precohora"));
  EstoqueLoja.SQL.SetText(QStringLiteral("select * from estoque"));

  declaraCalculados();
  declaraDetalhes();
  Estoque.AfterOpen = [this](TDataSet*) { ligaCampos(); };
  Estoque.AfterScroll = [this](TDataSet* d) { EstoqueAfterScroll(d); };
  Estoque.BeforeInsert = [this](TDataSet* d) { AborteInclusao(d); };
  Estoque.AfterInsert = [this](TDataSet* d) { EstoqueAfterInsert(d); };
  Estoque.AfterEdit = [this](TDataSet* d) { EstoqueAfterEdit(d); };
  Estoque.AfterCancel = [this](TDataSet* d) { EstoqueAfterCancel(d); };
  Estoque.BeforeEdit = [this](TDataSet* d) { EstoqueBeforeEdit(d); };
  Estoque.BeforePost = [this](TDataSet* d) { EstoqueBeforePost(d); };
  Estoque.BeforeDelete = [this](TDataSet* d) { EstoqueBeforeDelete(d); };
  Estoque.AfterDelete = [this](TDataSet* d) { EstoqueAfterDelete(d); };
  // These three detail tables report edits and posts in the same status panel as the product.
  // Their lambdas capture this and not the loop pointer, which is gone after the loop.
  for (TZQuery* q : {&Cotacao, &EstUnidade, &PrecoHora}) {
    q->AfterEdit = [this](TDataSet* d) { EstoqueAfterEdit(d); };
    q->AfterPost = [this](TDataSet* d) { Gravado(d); };
  }

  // Capturing Sessao by reference is enough because the lambda is used only inside this
  // constructor.
  auto opcao = [&Sessao](const char* Chave) {
    return ConfigRedeAtiva(QString::fromLatin1(Chave), QString(), Sessao.Rede);
  };
  Config.NcmObrigatorio = opcao("estoquencmobrigatorio");
  Config.CstObrigatorio = opcao("cadestoquecstobrigatorio");
  Config.PisCofinsObrigatorio = opcao("cadestoquecstpiscofinsipiobrigatorio");
  Config.CfopSaidaObrigatorio = opcao("estoquecfopsaidaobrigatorio");
  Config.CfopEntradaObrigatorio = opcao("estoquecfopentradaobrigatorio");
  Config.NaoSincronizarPreco = opcao("estoquenaosincronizarpreco");
  Config.SincronizarPeso = opcao("estoquesincronizarpeso");
  Config.SincronizarTipo = opcao("estoquesincronizartipo");
  Config.SincronizarUnidade = opcao("estoquesincronizarunidade");
  Config.SincronizarDetalhada = opcao("estoquesincronizardetalhada");
  Config.SincronizarLocalizacao = opcao("estoquesincronizarlocalizacao");
  Config.SincronizarGrupo = opcao("estoquesincronizargrupo");
  Config.SincronizarSubgrupo = opcao("estoquesincronizarsubgrupo");
  Config.SincronizarNcm = opcao("estoquesincronizarncm");
  Config.SincronizarFornecedor = opcao("estoquesincronizarfornecedor");
  Config.LucroIpi = opcao("EstoqueLucroIpi");
  Config.AlterarDetalhada = opcao("estoquealterardetalhada");
  atualizaGradesEmUso();
}

// The refresh queries the database and can fail; an exception leaving a destructor would end the
// program, so it is dropped here.
TEstoqueArquivos::~TEstoqueArquivos() {
  try {
    atualizaGradesEmUso();
  } catch (...) {
  }
}

void TEstoqueArquivos::atualizaGradesEmUso() {
  GradesEmUso = !TabelaComRegistro(QStringLiteral("grade"), QStringLiteral("recno"));
}

// ---- Shared pieces

void TEstoqueArquivos::status(int Painel, const QString& Texto) {
  // Panel 0 tells the state of the record (Alteração, Gravado, Inclusão), 1 the product's legend
  // and 2 its warning. An error while writing is swallowed, because it would otherwise break off
  // the dataset event that called.
  if (!tela_) return;
  try {
    tela_->EscreveStatus(Painel, Texto);
  } catch (...) {
  }
}

QWidget* TEstoqueArquivos::controle(const QString& Nome) const { return tela_ ? tela_->Controle(Nome) : nullptr; }

// Without a window there is no button to consult, so everything counts as released.
bool TEstoqueArquivos::liberado(const QString& Botao) const { return !tela_ || tela_->BotaoLiberado(Botao); }

// A service handed in at construction replaces the session's answer; the two are never combined.
bool TEstoqueArquivos::temDireito(const QString& Chave) const {
  return servicos_.TemDireito ? servicos_.TemDireito(Chave) : sessao_.TemDireito(Chave);
}

// Does not return to its caller: after the message, Abort leaves by exception. The entry handlers
// rely on this, as they store the typed value right after their checks with no return in between.
void TEstoqueArquivos::recusa(const QString& Texto, const QString& Foco, const QString& Tipo) {
  // A value typed into the list is refused back into the list: the user goes on
  // typing in the cell he was in, not into the field's box below it.
  QWidget* foco = controle(tela_ && tela_->DigitandoNaLista() ? QStringLiteral("DbgEstoque") : Foco);
  MostraMensagem(sessao_.Apelido() + Texto, kAtencao, Tipo, 0, clRed, 0, 0, foco);
  Abort();
}

// An empty result can mean a blank value or a column the list's query does not have.
QString TEstoqueArquivos::campo(const char* Nome) const {
  const TField* f = Estoque.FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

// Finds a product by one column within the company of the current row and gives its recno, or
// empty when there is none. Coluna enters the statement as it stands, so it must be a column name
// fixed in the code; the values go through EntreAspas.
QString TEstoqueArquivos::produtoCom(const char* Coluna, const QString& Valor) const {
  return PegaValorSql(QStringLiteral("select recno from estoque where ") + QString::fromLatin1(Coluna) + u'=' +
                          EntreAspas(Valor) + QStringLiteral(" and empresa=") + EntreAspas(campo("empresa")) +
                          QStringLiteral(" limit 1"),
                      rede());
}

// ---- Detail loaders

void TEstoqueArquivos::MontaGrade() {
  // Like the other loaders below, this reads the key from the current row of Estoque, so the
  // result belongs to that product only until the list moves. EstoqueAfterScroll runs the loader
  // again for the page in view.
  AbreConsulta(&GradeNovo, rede(),
               QStringLiteral("select * from grade where id_estoque=") + EntreAspas(campo("recno")) +
                   QStringLiteral(" order by id_gradedesc1,id_gradedesc2"));
}

void TEstoqueArquivos::MontaEstoqueUnidade() {
  AbreConsulta(&EstUnidade, rede(),
               QStringLiteral("select * from estoqueunidade where id_estoque=") + EntreAspas(campo("recno")) +
                   QStringLiteral(" order by recno"));
}

void TEstoqueArquivos::MontaPrecoHora() {
  AbreConsulta(&PrecoHora, rede(),
               QStringLiteral("select * from precohora where id_estoque=") + EntreAspas(campo("recno")) +
                   QStringLiteral(" order by recno"));
}

// Monday comes first: position 0 is Segunda and position 6 is Domingo.
QStringList TEstoqueArquivos::DiasDaSemana() {
  return {QStringLiteral("Segunda"), QStringLiteral("Terça"),  QStringLiteral("Quarta"), QStringLiteral("Quinta"),
          QStringLiteral("Sexta"),   QStringLiteral("Sábado"), QStringLiteral("Domingo")};
}

void TEstoqueArquivos::MontaCotacao() {
  // Matched by code alone, without the company, so products of two companies that share a code
  // list the same rows.
  AbreConsulta(&Cotacao, rede(),
               QStringLiteral("select * from cotacao where Codigo=") + EntreAspas(campo("codigo")) +
                   QStringLiteral(" order by codigo"));
}

void TEstoqueArquivos::MontaComissao() {
  // Matched by company and code, not by recno: once either is changed on the product, this looks
  // for rows under the new pair.
  AbreConsulta(&VendedorCom, rede(),
               QStringLiteral("select * from vendedorcom where Empresa=") + EntreAspas(campo("empresa")) +
                   QStringLiteral(" and Codigo=") + EntreAspas(campo("codigo")) + QStringLiteral(" order by nome"));
}

// ---- Scroll and status

TEstoqueArquivos::Legenda TEstoqueArquivos::LegendaDoProduto(const QString& Tipo, const QString& Ativo, double Saldo,
                                                             double Minimo, const QString& Empresa,
                                                             const QString& EmpresaPadrao) {
  Legenda l;
  // There is room for one warning, and the balance test comes second, so low stock replaces the
  // company warning. A balance equal to the minimum gives none.
  if (Empresa != EmpresaPadrao) l.Aviso = QStringLiteral(" Ítem de Empresa diferente da Empresa Padrão !!!");
  if (Saldo < Minimo) l.Aviso = QStringLiteral(" Saldo Abaixo do Mínimo !!!");
  QString legenda;
  // The first match wins: type, then inactive, then negative. An inactive Serviço still reads
  // "Azul = Serviço", and an ordinary product with balance -2 reads "Vermelho = Negativo" only
  // when Ativo is "S". Any other value of Ativo, blank included, counts as inactive.
  if (Tipo == u"Serviço") legenda = QStringLiteral("Azul = Serviço");
  else if (Tipo == u"Locação") legenda = QStringLiteral("Laranja = Locação");
  else if (Tipo == u"Matéria Prima") legenda = QStringLiteral("Verde = Mat Prima");
  else if (Ativo != u"S") legenda = QStringLiteral("Amarelo = Inativo");
  else if (Saldo < 0) legenda = QStringLiteral("Vermelho = Negativo");
  l.Tipo = QStringLiteral("Produto") + (legenda.isEmpty() ? QString() : QStringLiteral(" ") + legenda);
  return l;
}

void TEstoqueArquivos::GravaFotoELojaPendentes() {
  // Post is called only on a query that is open and being edited or inserted; one that is merely
  // browsing has nothing to write.
  for (TZQuery* q : {&EstoqueImagem, &EstoqueLoja})
    if (q->Active() && (q->State() == dsEdit || q->State() == dsInsert)) q->Post();
}

void TEstoqueArquivos::EstoqueAfterScroll(TDataSet*) {
  // Without a window the page is blank, matches no name below, and no detail is loaded.
  const QString pagina = tela_ ? tela_->PaginaAtual() : QString();
  // Must come before the reload further down: EstoqueImagem can still hold edits made on the
  // product just left, and reopening it replaces that row.
  GravaFotoELojaPendentes();
  if (tela_) {
    // A picture that fails to load must not stop the scroll, as the legend and the details still
    // have to follow the new product. An imfast that is blank or no number becomes 0.
    try {
      if (pagina == u"PgEcommerce" || pagina == u"PgFotoGoogle") tela_->PaginaChange();
      if (pagina == u"PgBrisvel") tela_->ColocaImagem(campo("imfast").toInt());
    } catch (...) {
    }
  }
  // Cleared first, so the texts of the previous product do not linger if the legend cannot be
  // worked out.
  status(1, QString());
  status(2, QString());
  const Legenda l = LegendaDoProduto(campo("tipoproduto"), campo("ativo"), numero(Estoque, "SALDO"),
                                     numero(Estoque, "MINIMO"), campo("empresa"), sessao_.Empresa);
  status(1, l.Tipo);
  status(2, l.Aviso);
  // Only the page in view is reloaded, which keeps a scroll to one detail query at most. The other
  // detail queries keep what they last loaded, so showing their page needs a load of its own.
  if (pagina == u"PgEstoqueUnidade") MontaEstoqueUnidade();
  else if (pagina == u"PgPrecoHora") MontaPrecoHora();
  else if (pagina == u"PgCotacao") MontaCotacao();
  else if (pagina == u"PgComissao") MontaComissao();
  else if (pagina == u"PgGrade") MontaGrade();
  else if (pagina == u"PgFoto" || pagina == u"PgTablet") {
    AbreConsulta(&EstoqueImagem, rede(),
                 QStringLiteral("select recno,empresa,fotoproduto,precovenda,localfotoproduto,codigo,descricao,"
                                "unidade,codigofornecedor,saldo,codimgtablet,imgtablet from estoque where recno=") +
                     EntreAspas(campo("recno")));
    // The file picture follows the product, never staying with the one before.
    if (pagina == u"PgFoto" && tela_) tela_->MostraFotoArquivo();
  }
}

void TEstoqueArquivos::EstoqueAfterEdit(TDataSet*) { status(0, QStringLiteral("Alteração")); }

void TEstoqueArquivos::Gravado(TDataSet*) { status(0, QStringLiteral("Gravado")); }

void TEstoqueArquivos::EstoqueAfterCancel(TDataSet*) {
  status(0, QString());
  ResetarVariaveis();
}

void TEstoqueArquivos::ResetarVariaveis() {
  // Forgets what was noted for one edit, so that a change mark or a granted deactivation does not
  // carry over to the next record.
  Mudou = {};
  desativacaoLiberada_ = false;
  antes_.Codigo.clear();
  antes_.Descricao.clear();
}

void TEstoqueArquivos::mostraPagina(const QString& Pagina) {
  if (tela_) tela_->MostraPagina(Pagina);
}

void TEstoqueArquivos::selecionaColuna(const QString& Campo) {
  // Moving the grid to a column is a convenience; a failure there is ignored so the operation
  // around it goes on.
  try {
    if (tela_) tela_->SelecionaColuna(QStringLiteral("DbgEstoque"), Campo);
  } catch (...) {
  }
}

// ---- New products

void TEstoqueArquivos::AborteInclusao(TDataSet* Dados) {
  // Tied to BeforeInsert: a new row passes only when the dataset is empty and BtIncluir is
  // released. Otherwise the abort comes before any row exists, and EstoqueAfterInsert does not
  // run.
  if (!Dados->IsEmpty() || !liberado(QStringLiteral("BtIncluir"))) Abort();
}

void TEstoqueArquivos::EstoqueBeforeInsert(TDataSet*) {
  // Noted before the insert because afterwards the current row is the new, blank one, and
  // campo("empresa") could no longer tell which company the user was in.
  empresaInicio_ = Estoque.IsEmpty() ? QString() : campo("empresa");
}

void TEstoqueArquivos::EstoqueAfterInsert(TDataSet*) {
  const CursorOcupado cursor(tela_);
  // The company of the row the user stood on is offered first, and the session's company when
  // there was none.
  const QString sugerida = PrimeiroPreenchido(empresaInicio_, sessao_.Empresa);
  QString empresa = sugerida;
  EscolheEmpresa(sugerida, sugerida, QString(), QString(), QString(), empresa);
  empresa = empresa.trimmed();
  if (empresa.isEmpty()) {
    // The new row is dropped before the message appears, so no half-filled product stays in the
    // list behind it. Cancel also fires EstoqueAfterCancel, which clears the status and the edit
    // marks; Abort then stops the rest of the insert.
    Estoque.Cancel();
    MostraMensagem(
        sessao_.Apelido() + QStringLiteral(", é necessário definir a empresa antes de efetivar a solicitação !!!"),
        QStringLiteral("Atenção..."), QStringLiteral("OK"), 0, clRed, 0, 0, controle(QStringLiteral("DbgEstoque")));
    Abort();
  }
  // Skips a column the open query does not have, so the defaults below need no test of their own.
  auto poe = [this](const char* Campo, const QString& Valor) {
    if (TField* f = Estoque.FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
  };
  // Set ahead of the code because the duplicate checks look in the company the current row
  // carries. The id comes out blank when no company has that name, as value(0) on an empty list
  // gives an empty value.
  poe("empresa", empresa);
  // The company's id beside its name, as the start-up fills it for older rows.
  poe("id_empresa", LinhasComParametros(rede(), QStringLiteral("select id_empresa from empresa where descricao=:e limit 1"),
                                        {{QStringLiteral("e"), empresa}})
                        .value(0)
                        .value(0));
  poe("tipoproduto", QStringLiteral("Produto"));
  poe("imfast", QStringLiteral("0"));
  poe("pesavel", QStringLiteral("N"));
  // A new product needs "S" here at once, as the legend shows any other value as inactive.
  poe("ativo", QStringLiteral("S"));
  for (const char* c : {"cobraricms", "cobraricmssn", "cobraricmssubstituicao", "dificmscusto"})
    poe(c, QStringLiteral("F"));
  poe("atualizadodatahora", AgoraServidor(rede()).DataHoraTexto);
  if (estoquesugerircodigo) poe("codigo", SugerirCodigoProduto(empresa));
  // The cursor goes to the code for typing, or straight to the description when the code may not
  // be altered.
  if (tela_)
    tela_->SelecionaColuna(QStringLiteral("DbgEstoque"),
                           estoquenaoalterarcodigo ? QStringLiteral("descricao") : QStringLiteral("codigo"));
  // The row is still being inserted at this point, so the rates are written into it without a
  // separate Edit.
  IncluirImpostos();
  status(0, QStringLiteral("Inclusão"));
}

void TEstoqueArquivos::IncluirImpostos() {
  // Set once the configured rates were found to add up to 0; later calls then skip the query.
  if (impostosVazios_) return;
  TZQuery q(rede());
  if (!AbreConsulta(&q, rede(), QStringLiteral("select * from configsped"))) return;
  static const std::pair<const char*, const char*> pares[] = {{"suframa", "Per_Suframa"},
                                                              {"cssl", "Per_cssl"},
                                                              {"uea", "Per_uea"},
                                                              {"fmpes", "Per_fmpes"},
                                                              {"creditoestimulo", "Per_creditoestimulo"},
                                                              {"imp_fti", "Per_fti"},
                                                              {"imp_ext01", "Per_ext01"},
                                                              {"imp_ext02", "Per_ext02"},
                                                              {"imp_ext03", "Per_ext03"},
                                                              {"imp_ext04", "Per_ext04"}};
  double soma = 0;
  // A missing column adds 0, so the sum is also 0 when none of the rate columns exist.
  for (const auto& [destino, origem] : pares) soma += numero(q, origem);
  if (soma == 0) impostosVazios_ = true;
  // Fields can be set only in an edit or insert state. The row is left in that state: nothing here
  // posts it, which stays with the caller.
  if (Estoque.State() == dsBrowse) Estoque.Edit();
  for (const auto& [destino, origem] : pares) {
    TField* f = Estoque.FindField(QString::fromLatin1(destino));
    const TField* o = q.FindField(QString::fromLatin1(origem));
    // A rate with no column or no configuration row is written as "0" and not left blank.
    if (f) f->SetAsString(o && !q.IsEmpty() ? o->AsString() : QStringLiteral("0"));
  }
  q.Close();
}

QString TEstoqueArquivos::SugerirCodigoProduto(const QString& Empresa) {
  MostraAlerta(QStringLiteral("Tentando Sugerir Código"));
  // The company's highest numeric code and its width.
  const QString maior =
      PegaValorSql(QStringLiteral("select concat(cast(codigo as unsigned),';',length(codigo)) from estoque where "
                                  "empresa=") +
                       EntreAspas(Empresa) + QStringLiteral(" and ") + kCodigoNumerico +
                       QStringLiteral(" order by cast(codigo as unsigned) desc,length(codigo) desc limit 1"),
                   rede());
  // From "123;5" the next number is 124 with width 5. A company with no numeric code starts at 1
  // with width 5.
  const qint64 proximoEmpresa = maior.isEmpty() ? 1 : maior.section(u';', 0, 0).toLongLong() + 1;
  largura_ = maior.isEmpty() ? 5 : maior.section(u';', 1, 1).toInt();
  qint64 candidato = proximoEmpresa;
  if (tela_ && tela_->FiltroAtivo()) {
    // The window's condition must bring its own "where", since only " and " is added after it;
    // with no condition the "where" is added here. The search covers the filtered rows and has no
    // company test of its own.
    const QString condicao = tela_->CondicaoFiltro().trimmed();
    const QString onde = condicao.isEmpty() ? QString(QStringLiteral(" where ") + kCodigoNumerico)
                                            : QString(u' ' + condicao + QStringLiteral(" and ") + kCodigoNumerico);
    const QString filtrado =
        PegaValorSql(QStringLiteral("select max(cast(codigo as unsigned)) from estoque") + onde, rede());
    if (filtrado.isEmpty()) {
      candidato = 1;
    } else {
      // Following the filter keeps a new code within the range the user is looking at. If the
      // filter's highest is 250 and the company's is 900, 251 is offered when free in that
      // company; when it is taken, 901 is.
      candidato = filtrado.toLongLong() + 1;
      const QString existe =
          PegaValorSql(QStringLiteral("select recno from estoque where empresa=") + EntreAspas(Empresa) +
                           QStringLiteral(" and codigo=") + EntreAspas(CompletaZeros(candidato, largura_)) +
                           QStringLiteral(" limit 1"),
                       rede());
      if (!existe.isEmpty()) candidato = proximoEmpresa;
    }
  }
  MostraAlerta(QString());
  return CompletaZeros(candidato, largura_);
}

// ---- Code and barcode entry

void TEstoqueArquivos::EstoqueCODIGOSetText(TField* Campo, const QString& Texto) {
  if (Texto.trimmed().isEmpty()) recusa(QStringLiteral(", código não pode ficar em branco !!!"));
  const QString achado = produtoCom("codigo", Texto.trimmed());
  if (!achado.isEmpty()) {
    // A row being inserted is not stored yet, so any match is another product. In an edit the
    // match may be the product itself, as when the same code is typed again, and only a different
    // recno is refused.
    if (Estoque.State() == dsInsert) recusa(QStringLiteral(", código já cadastrado !!!"));
    if (achado != campo("recno")) recusa(QStringLiteral(", código já Cadastrado !!!"));
  }
  Campo->SetAsString(MaiusculoSemAspas(Texto));
}

void TEstoqueArquivos::EstoqueCODIGOValidate(TField* Campo) {
  // Checks the value already in the field, where the handler above checks the typed text. The grid
  // is moved to the code column first, and a failure to move it must not keep the refusal from
  // showing.
  if (!Campo->AsString().trimmed().isEmpty()) return;
  try {
    if (tela_) tela_->SelecionaColuna(QStringLiteral("DbgEstoque"), QStringLiteral("codigo"));
  } catch (...) {
  }
  recusa(QStringLiteral(", código não pode Ficar em Branco !!!"));
}

void TEstoqueArquivos::EstoqueCODIGOFORNECEDORSetText(TField* Campo, const QString& Texto) {
  // A blank barcode is allowed and skips the duplicate search, which would otherwise match any
  // other product of the company without one.
  if (Texto.trimmed().isEmpty()) {
    Campo->SetAsString(QString());
    return;
  }
  const QString achado = produtoCom("codigofornecedor", Texto.trimmed());
  if (!achado.isEmpty()) {
    if (Estoque.State() == dsInsert) recusa(QStringLiteral(", código de Fornecedor já Cadastrado !!!"));
    if (achado != campo("recno")) recusa(QStringLiteral(", código de fornecedor já Cadastrado !!!"));
  }
  Campo->SetAsString(MaiusculoSemAspas(Texto));
}

void TEstoqueArquivos::AlteracaoBloqueada(TField*, const QString&) {
  // The typed text is dropped simply because nothing assigns it to the field. There is no Abort,
  // so the handler returns normally and the record keeps its state.
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", este campo é aconselhavel que seja automático se realmente é "
                                                "indispensável que altere ele vá em configurações e defina que pode "
                                                "ser alterado !!!"),
                 kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
}
