/*
 * Builds the two generic list reports, portrait with 14 columns and landscape with 15, from one
 * shared constructor. The constructors create the bands with their optional parts hidden; the
 * caller then sets captions, fields and widths. Just before printing, RelatorioBeforePrint decides
 * which parts show and lines the data columns up under their headings. For each row,
 * BandaDadosBeforePrint has PreencheColunas write the text columns and then colours the stripe.
 * Columns are numbered from 1 throughout, and ColunaDeTexto settles which kind of control each
 * number has.
 */
#include "reports/gui/PrGen01.h"
#include "common/gui/DireitosDoPrograma.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/PrGenRegras.h"
#include "reports/gui/PrGenComum.h"

using namespace prgen;
#include "reports/gui/PreImpNw.h"

// The stripe flags, one for each form kind, live outside the objects, so their value carries over
// from one report to the next.
bool AlternaGenerico01 = false;
bool AlternaGenerico05 = false;

// ---- Heading and foot ---------------------------------------------------------------

TGenericoBase::TGenericoBase(const QString& nome, bool paisagem, double alturaCabecalho) : TForm(nullptr, nome) {
  // The last two characters of the form's name number the report: "Generico01" gives
  // "PrGenerico01".
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("PrGenerico") + nome.right(2));
  Relatorio->Font = fonte(8);
  if (paisagem) {
    Relatorio->PageSetup.PaperSize = fpA4;
    Relatorio->PageSetup.Orientation = poLandscape;
  } else {
    Relatorio->PageSetup.PaperSize = fpCustom;
  }
  const double w = largura();
  Cabecalho = new TRLBand(Relatorio.get(), btHeader, QStringLiteral("Cabecalho"));
  Cabecalho->Height = alturaCabecalho;
  Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 0, 0, 100, 51);
  Imagem->Stretch = Imagem->Center = Imagem->Proportional = true;
  // The titles take the room between the logo and the page, date and operator
  // block on the right, so a long title never runs over them.
  const double x = w - 125;
  // With a width of 750, x is 625 and the titles get 625 - 4 - 104 = 517, which ends them 4 before
  // the right-hand block.
  const double inicioTitulo = 104, larguraTitulo = x - 4 - inicioTitulo;
  TituloPrincipal =
      rotulo(Cabecalho, QStringLiteral("TituloPrincipal"), QString(), inicioTitulo, 2, larguraTitulo, 12, true);
  TituloPrincipal->Height = 19;
  TituloPrincipal->Alignment = kv::rel::Alinhamento::Centro;
  TituloSecundario =
      rotulo(Cabecalho, QStringLiteral("TituloSecundario"), QString(), inicioTitulo, 22, larguraTitulo, 10, true);
  TituloSecundario->Height = 16;
  TituloSecundario->Alignment = kv::rel::Alinhamento::Centro;
  QrPagina = rotulo(Cabecalho, QStringLiteral("QrPagina"), QStringLiteral("Página:"), x, 0, 34);
  // The page number ends at x + 56, exactly where the last-page number with its "/" begins, so the
  // two read as one.
  Pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("Pagina"), itPageNumber), x + 34, 0, 22, 12);
  Pagina->SetFont(fonte(7));
  Pagina->Alignment = kv::rel::Alinhamento::Direita;
  RLSystemInfo1 =
      poe(new TRLSystemInfo(Cabecalho, QStringLiteral("RLSystemInfo1"), itLastPageNumber), x + 56, 0, 40, 12);
  RLSystemInfo1->Text = QStringLiteral("/");
  RLSystemInfo1->SetFont(fonte(7));
  QrData = rotulo(Cabecalho, QStringLiteral("QrData"), QStringLiteral("Data:"), x, 12, 34);
  // The value labels in this block end at x + 34 + 91 = x + 125, the right edge of the page area.
  QrDataHora = rotulo(Cabecalho, QStringLiteral("QrDataHora"), QString(), x + 34, 12, 91);
  QrHora = rotulo(Cabecalho, QStringLiteral("QrHora"), QStringLiteral("Oper:"), x, 24, 34);
  QrOperador = rotulo(Cabecalho, QStringLiteral("QrOperador"), QString(), x + 34, 24, 91);
  Versao = rotulo(Cabecalho, QStringLiteral("Versao"), QStringLiteral("Versão:"), x, 36, 34);
  QrVersao = rotulo(Cabecalho, QStringLiteral("QrVersao"), QString(), x + 34, 36, 91);

  RLBand1 = new TRLBand(Relatorio.get(), btFooter, QStringLiteral("RLBand1"));
  RLBand1->Height = 14;
  RLLabel1 = rotulo(RLBand1, QStringLiteral("RLLabel1"), prgen::LinhaCredito(), 0, 2, w, 6);
  RLLabel1->SetFont(fonte(6, false, QStringLiteral("Tahoma")));
  RLLabel1->Align = faWidth;
  RLLabel1->Alignment = kv::rel::Alinhamento::Direita;

  OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
  // Each list form shows its report in a fresh preview window.
  new TPreImprimeNovo();
}

TGenericoBase::~TGenericoBase() {
  // The report is destroyed right after this body, so the shared pointer must not go on naming it.
  // A different current report stays set.
  if (RelatorioAtual == Relatorio.get()) RelatorioAtual = nullptr;
}

// Runs from RelatorioBeforePrint rather than the constructor, so the time is that of the printing,
// taken from the server, and the titles measured are the ones the caller has set.
void TGenericoBase::preencheCabecalho() {
  QrVersao->Caption = VersaoPrograma;
  QrDataHora->Caption = AgoraServidor().DataHoraTexto;
  QrOperador->Caption = ApelidoLogado;
  // A title longer than its room prints smaller, never cut.
  for (TRLLabel* t : {TituloPrincipal, TituloSecundario}) {
    // The size falls by half a point until the text fits or reaches 6: a 12-point title can take
    // at most twelve steps. The font is set only if the size changed.
    kv::rel::Fonte f = t->FonteEfetiva();
    while (f.Tamanho > 6 && kv::rel::LarguraTexto(f, t->Caption) > t->Width) f.Tamanho -= 0.5;
    if (f.Tamanho != t->FonteEfetiva().Tamanho) t->SetFont(f);
  }
}

// ---- The list forms ---------------------------------------------------------------------

TGenericoLista::TGenericoLista(const QString& nome, Variante v)
    : TGenericoBase(nome, v == Variante::Paisagem, 98), variante_(v) {
  const bool retrato = v == Variante::Retrato;
  const int colunas = retrato ? 14 : 15;
  const double w = largura();
  TRLReport* r = Relatorio.get();

  RLPanel1 = poe(new TRLPanel(Cabecalho, QStringLiteral("RLPanel1")), 0, 0, w, 23);
  RLPanel1->Align = faBottom;
  QrLinha2 = linha(RLPanel1, QStringLiteral("QrLinha2"), 0);
  for (int n = 1; n <= colunas; ++n) {
    // A separator belongs to the column on its right, so column 1 has none and Sh(1) stands before
    // column 2. Captions and separators are created in turn, all left-aligned, and that order is
    // their order across the page.
    if (n > 1) {
      auto* s = poe(new TRLDraw(RLPanel1, nome2("Sh", n - 1), dkLine), 0, 0, 4, 23);
      s->Align = faLeft;
      sh_.push_back(s);
    }
    auto* l = rotulo(RLPanel1, nome2("Lb", n), nome2("Lb", n), 0, 5, 27, 8);
    l->Align = faLeft;
    l->Alignment = kv::rel::Alinhamento::Centro;
    lb_.push_back(l);
  }
  QrLinha3 = linha(RLPanel1, QStringLiteral("QrLinha3"), 22);
  RlTerciario = poe(new TRLPanel(Cabecalho, QStringLiteral("RlTerciario")), 0, 0, w, 16);
  RlTerciario->Align = faBottom;
  QrLinha1 = linha(RlTerciario, QStringLiteral("QrLinha1"), 0);
  TituloTerciario = rotulo(RlTerciario, QStringLiteral("TituloTerciario"), QString(), 0, 2, w);
  TituloTerciario->Align = faWidth;
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;

  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = retrato ? 12 : 16;
  for (int n = 1; n <= colunas; ++n) {
    if (n > 1) {
      auto* s = poe(new TRLDraw(BandaDados, nome2("Shd", n - 1), dkLine), 0, 0, 4, BandaDados->Height);
      s->Align = faHeight;
      shd_.push_back(s);
    }
    // Text columns are memos that receive finished text for each row; the others read their field
    // themselves. Both kinds go into one list under their common base class, so Db(n) works for
    // any column. The cast gives the two branches one type.
    TRLCustomText* d = ColunaDeTexto(n) ? static_cast<TRLCustomText*>(new TRLMemo(BandaDados, nome2("Db", n)))
                                        : new TRLDBText(BandaDados, nome2("Db", n));
    poe(d, 0, 0, 27, 12);
    db_.push_back(d);
  }
  // The picture exists in the portrait form only, so later code tests the pointer before using it.
  if (retrato) {
    DbImagem = poe(new TRLDBImage(BandaDados, QStringLiteral("DbImagem")), w - 41, 0, 41, 41);
    DbImagem->Visible = false;
    DbImagem->Stretch = DbImagem->Proportional = DbImagem->Center = true;
  }
  Linha1 = linha(BandaDados, QStringLiteral("Linha1"), BandaDados->Height - 1);
  Linha1->Visible = false;
  BandaDados->BeforePrint = [this](TRLBand* b, bool& p) { BandaDadosBeforePrint(b, p); };

  QrDetalhada = new TRLBand(r, btDetail, QStringLiteral("QrDetalhada"));
  QrDetalhada->Height = retrato ? 15 : 51;
  QrDetalhada->Visible = false;
  MbDetalhada = poe(new TRLDBMemo(QrDetalhada, QStringLiteral("MbDetalhada")), 0, 1, w, 13);
  // The rich memo, too, is portrait only and overlaps the plain one; RelatorioBeforePrint shows
  // one of the two.
  if (retrato) {
    MbRich = poe(new TRLDBMemo(QrDetalhada, QStringLiteral("MbRich")), 0, 0, w, 13);
    MbRich->RichText = true;
    MbRich->Visible = false;
  }
  Linha0 = linha(QrDetalhada, QStringLiteral("Linha0"), QrDetalhada->Height - 1);
  Linha0->Visible = false;
  QrDetalhada->BeforePrint = [this](TRLBand* b, bool& p) { QrDetalhadaBeforePrint(b, p); };

  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Height = 23;
  Totalizador->Visible = false;
  for (int k = 1; k <= 4; ++k) {
    // The caption starts out equal to the name, which marks the label as unused:
    // RelatorioBeforePrint hides it until the caller gives it other text.
    auto* l = rotulo(Totalizador, QStringLiteral("SomaLabel%1").arg(k), QStringLiteral("SomaLabel%1").arg(k), 0, 5, 80,
                     8, true);
    l->Visible = false;
    somaLabel_.push_back(l);
  }
  for (int k = 1; k <= 5; ++k) {
    auto* s = poe(new TRLDBResult(Totalizador, QStringLiteral("Soma%1").arg(k)), 0, 5, 80, 12);
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->DisplayMask = k == 5 ? QStringLiteral(",0.00") : QStringLiteral("#,##0.00");
    s->ResetAfterPrint = false;
    s->Visible = false;
    soma_.push_back(s);
  }
  if (retrato) {
    QrRodape = new TRLBand(r, btSummary, QStringLiteral("QrRodape"));
    QrRodape->Height = 14;
    QrRodape->Visible = false;
    QrMemo1 = poe(new TRLMemo(QrRodape, QStringLiteral("QrMemo1")), 0, 1, w, 13);
    QrMemo1->SetFont(fonte(9));
    QrMemo1->Align = faWidth;
    // The paper is A4 when the network option asks for it; otherwise the runner
    // takes the current printer's paper.
    if (ConfigRedeAtiva(QStringLiteral("usarpapela4"))) r->PageSetup.PaperSize = fpA4;
  }
  r->BeforePrint = [this](TRLReport* s, bool& p) { RelatorioBeforePrint(s, p); };
}

// The constructor creates the controls by this rule, so callers have to follow it: a text column
// takes its field name in Hint, any other in DataField. Portrait columns 6, 7, 9, 11, 13 and 14
// are bound ones. Column 1 is text in portrait but bound in landscape.
bool TGenericoLista::ColunaDeTexto(int n) const {
  if (variante_ == Variante::Retrato) return n <= 5 || n == 8 || n == 10 || n == 12;
  return (n >= 2 && n <= 5) || n == 8 || n == 12;
}

bool TGenericoLista::campoEmUso(int n) const {
  const TRLDBText* d = DbCampo(n);
  // A DataField that merely repeats the control's own name, in upper or lower case, counts as
  // empty.
  const bool temCampo = !d->DataField.isEmpty() && d->DataField.compare(d->Name, Qt::CaseInsensitive) != 0;
  if (temCampo || !d->DataFormula.isEmpty()) return true;
  // In the landscape form a field column with a Hint stays too (not column 1).
  return variante_ == Variante::Paisagem && n != 1 && !d->Hint.isEmpty();
}

void TGenericoLista::RelatorioBeforePrint(TRLReport*, bool&) {
  // Without a third title its strip is hidden and the header drops from 98 to 80, so the list
  // starts higher.
  if (TituloTerciario->Caption.isEmpty()) {
    TituloTerciario->Visible = false;
    QrLinha1->Visible = false;
    Cabecalho->Height = 80;
  }
  preencheCabecalho();
  // Read once for each report and kept, so the rows don't repeat the lookup.
  listra_ = ConfigLocalAtiva(QStringLiteral("ImprimeAmarelo"));
  // One extra element lets the column number serve as the index; element 0 stays unused.
  std::vector<bool> visivel(static_cast<size_t>(Colunas()) + 1);
  for (int n = 1; n <= Colunas(); ++n) {
    visivel[n] = ColunaDeTexto(n) ? !Db(n)->Hint.isEmpty() : campoEmUso(n);
    Db(n)->Visible = visivel[n];
  }
  // A field on the rich memo opens the detail band with that memo in place of the plain one.
  const bool rico = MbRich && !MbRich->DataField.isEmpty();
  if (rico) {
    QrDetalhada->Visible = Linha0->Visible = Linha1->Visible = true;
    MbRich->Visible = true;
    MbDetalhada->Visible = false;
    poe(MbRich, 0, 0, largura(), MbRich->Height);
  }
  if (DbImagem && !DbImagem->DataField.isEmpty()) DbImagem->Visible = true;
  if (!MbDetalhada->DataField.isEmpty()) {
    QrDetalhada->Visible = Linha0->Visible = Linha1->Visible = true;
    poe(MbDetalhada, 0, variante_ == Variante::Retrato ? 1 : 0, largura(), MbDetalhada->Height);
    // The hint "help" moves the plain memo's field over to the rich memo, so a caller can set up
    // MbDetalhada alone and still get formatted text. It works in portrait only, where the rich
    // memo exists.
    if (MbRich && MbDetalhada->Hint == QLatin1String("help")) {
      MbDetalhada->Visible = false;
      MbRich->Visible = true;
      MbRich->DataSource = MbDetalhada->DataSource;
      MbRich->DataField = MbDetalhada->DataField;
      poe(MbRich, 0, 0, largura(), MbRich->Height);
    }
  }
  // Each separator follows the column on its right: if column 5 is hidden, Sh(4) and Shd(4) go
  // with it.
  for (int n = 2; n <= Colunas(); ++n) Sh(n - 1)->Visible = Shd(n - 1)->Visible = visivel[n];
  for (int n = 1; n <= Colunas(); ++n) Lb(n)->Visible = visivel[n];
  RLPanel1->Width = largura();
  // The headings are realigned after visibility is settled and before the data columns copy their
  // Left and Width. Copying earlier would take over positions from before the change.
  RLPanel1->Realinha();
  for (int n = 1; n <= Colunas(); ++n) {
    Db(n)->Width = Lb(n)->Width;
    Db(n)->Left = Lb(n)->Left;
  }
  for (int n = 2; n <= Colunas(); ++n) Shd(n - 1)->Left = Sh(n - 1)->Left;
  for (int k = 1; k <= 5; ++k) Soma(k)->Visible = Soma(k)->TemDado();
  // The band depends on the first sum alone; the other sums and the labels can't bring it up by
  // themselves.
  Totalizador->Visible = Soma(1)->Visible;
  for (int k = 1; k <= 4; ++k)
    SomaLabel(k)->Visible =
        SomaLabel(k)->Caption != SomaLabel(k)->Name && !TiraEspacos(SomaLabel(k)->Caption).isEmpty();
  if (QrRodape) QrRodape->Visible = !QrMemo1->Lines.isEmpty();
  // Without a picture, the portrait row shrinks to the first column's height plus 2, so 12 gives
  // 14. With one, the band keeps its height.
  if (variante_ == Variante::Retrato && !(DbImagem && DbImagem->Visible)) BandaDados->Height = Db(1)->Height + 2;
}

void TGenericoLista::PreencheColunas() {
  TDataSet* ds = Relatorio->DataSource ? Relatorio->DataSource->DataSet() : nullptr;
  // With no open dataset or no rows, the memos are left as they are.
  if (!ds || !ds->Active() || ds->IsEmpty()) return;
  for (int n = 1; n <= Colunas(); ++n) {
    TRLMemo* m = DbTexto(n);
    // Bound columns have no memo here, and a hidden text column has an empty Hint, so there is no
    // field to look up for either.
    if (!m || !m->Visible) continue;
    // In landscape the hint "xx" keeps a column visible, since the hint isn't empty, but prints it
    // blank on each row.
    if (variante_ == Variante::Paisagem && m->Hint == QLatin1String("xx")) {
      m->Lines = QStringList{QString()};
      continue;
    }
    // The Hint must name a field of the dataset, as the result is used straight away.
    TField* f = ds->FieldByName(m->Hint);
    // A field that gives its own text (the balances' total line reads "Total")
    // prints that text, as the screen shows it.
    const QString texto = f->OnGetText ? f->DisplayText() : f->AsString();
    // Date fields give their value directly; for other types the text is parsed, so a date held as
    // text can also take a date format.
    const TDateTime data = IsDateTimeType(f->DataType()) ? f->AsDateTime() : TextoParaData(texto);
    const prgen::Formato formato = variante_ == Variante::Retrato
                                       ? prgen::FormatoGenerico01(n, f->Origin(), m->HelpKeyword)
                                       : prgen::FormatoGenerico05(n, f->Origin(), m->HelpKeyword);
    // The number is passed only for numeric fields without their own text handler. Otherwise a
    // line that reads "Total" would come with a number to format in its place.
    const std::optional<double> numero =
        !f->OnGetText && IsNumericType(f->DataType()) ? std::optional<double>(f->AsFloat()) : std::nullopt;
    const prgen::TextoColuna t = prgen::AplicaFormato(formato, texto, data, numero);
    if (t.centraliza) m->Alignment = kv::rel::Alinhamento::Centro;
    m->Lines = QStringList{t.texto};
  }
}

void TGenericoLista::BandaDadosBeforePrint(TRLBand* Sender, bool&) {
  // The text is filled before the stripe test, because the columns need it even when striping is
  // off.
  PreencheColunas();
  if (!listra_) return;
  bool& alterna = variante_ == Variante::Retrato ? AlternaGenerico01 : AlternaGenerico05;
  const TColor cor = prgen::CorDaListra(alterna);
  // The columns, the band and the plain detail memo get one colour, so a row and its detail read
  // as one stripe.
  for (TRLCustomText* d : db_) d->Color = cor;
  Sender->Color = cor;
  MbDetalhada->Color = cor;
}

void TGenericoLista::QrDetalhadaBeforePrint(TRLBand* Sender, bool&) {
  // The band takes the height of the memo that is shown plus 1: a memo of 13 gives 14. The
  // landscape form has no rich memo, so there the plain one decides.
  Sender->Height = (MbRich && MbRich->Visible ? MbRich->Height : MbDetalhada->Height) + 1;
}

// Portrait list with 14 columns; its report is named "PrGenerico01" after the end of this name.
TGenerico01::TGenerico01() : TGenericoLista(QStringLiteral("Generico01"), Variante::Retrato) {}

// Landscape A4 list with 15 columns, using the other stripe flag and the FormatoGenerico05 rules.
TGenerico05::TGenerico05() : TGenericoLista(QStringLiteral("Generico05"), Variante::Paisagem) {}
