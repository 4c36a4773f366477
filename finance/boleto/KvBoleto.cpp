/*
 * Holds the beneficiary, the titles and the component that turns them into remittance files and
 * fills them again from return files. To write, the titles go through the selected bank's class,
 * which produces the records, and the component checks their lengths, encodes them and saves the
 * file. To read, the bytes are limited, decoded and cut into lines, the whole file is checked, the
 * bank's reader creates the titles, and further passes mark those that cannot be relied on. While
 * a reader runs, recusasEmLeitura_ points at a collector that lets the setters refuse a line
 * without stopping the reading. The bank and the beneficiary should be set before titles are
 * created, since titles take defaults and widths from them.
 */
#include "finance/boleto/KvBoleto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>

#include <algorithm>
#include <unistd.h>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoletoFCClass.h"
#include "finance/boleto/KvBoletoRetornoWeb.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvArquivos.h"
#include "platform/KvGravaArquivo.h"
#include "platform/KvSysUtils.h"
#include "platform/KvValidador.h"
#include "platform/KvWindows1252.h"

namespace kvboleto {

// ---- Links between components ----

TKvComponente::~TKvComponente() {
  // The list is moved out first because a notified component may call back and change the links of
  // this one; the loop then walks a vector nobody else can reach.
  const auto outros = std::move(avisar_);
  for (TKvComponente* o : outros) {
    // The other side forgets this component before being told, so it keeps no pointer to an object
    // that is going away.
    o->avisar_.erase(std::remove(o->avisar_.begin(), o->avisar_.end(), this), o->avisar_.end());
    o->Notificacao(this);
  }
}

// Links both components to each other, so whichever is destroyed first tells the one that remains.
// Null and self are ignored, and a repeated call adds no second link.
void TKvComponente::FreeNotification(TKvComponente* Outro) {
  if (!Outro || Outro == this) return;
  if (std::find(avisar_.begin(), avisar_.end(), Outro) == avisar_.end()) avisar_.push_back(Outro);
  if (std::find(Outro->avisar_.begin(), Outro->avisar_.end(), this) == Outro->avisar_.end())
    Outro->avisar_.push_back(this);
}

// Undoes both halves of the link; removing one half alone would leave the other component with a
// pointer that outlives its target.
void TKvComponente::RemoveFreeNotification(TKvComponente* Outro) {
  if (!Outro) return;
  avisar_.erase(std::remove(avisar_.begin(), avisar_.end(), Outro), avisar_.end());
  Outro->avisar_.erase(std::remove(Outro->avisar_.begin(), Outro->avisar_.end(), this), Outro->avisar_.end());
}

// The base version just fails, so a web service has to override it to be usable.
void TKvWebService::Enviar() { throw EKvErro(QStringLiteral("Método Enviar não implementado no KvBoleto!")); }

// ---- Beneficiary ----

namespace {

// A number zero-filled to the bank's width; more significant digits than the width
// are refused. Text that is not a number is kept as it is.
QString numeroNaLarguraBoleto(const QString& Valor, int Largura, const QString& Campo, const TKvBanco& Banco) {
  qint64 n = 0;
  // Zero, negative numbers and text that is no number are returned untouched, so a blank field is
  // not turned into a row of zeros.
  if (!LeInteiro(Valor.trimmed(), n) || n == 0) return Valor;
  if (n < 0) return Valor;
  // Converting to a number drops the zeros on the left before the width is measured. For a width
  // of 4, "00012" becomes "0012", while "12345" is refused.
  const QString d = QString::number(n);
  if (d.size() > Largura)
    throw EKvBoletoRecusa(QStringLiteral("%1 %2 tem mais de %3 dígitos para o banco %4")
                              .arg(Campo, Valor.trimmed())
                              .arg(Largura)
                              .arg(Banco.Nome()));
  return PreencheEsquerda(d, Largura);
}

}  // namespace

// The stored value depends on the bank selected at the time of the call, as its width is used here
// and not when the branch is read. The bank must therefore be chosen first.
void TKvCedente::SetAgencia(const QString& Valor) {
  if (Valor == agencia_) return;
  agencia_ = numeroNaLarguraBoleto(Valor, owner_->Banco().GetTamanhoAgencia(), QStringLiteral("A agência"), owner_->Banco());
}

void TKvCedente::SetConta(const QString& Valor) {
  if (Valor == conta_) return;
  conta_ = numeroNaLarguraBoleto(Valor, owner_->Banco().GetTamanhoConta(), QStringLiteral("A conta"), owner_->Banco());
}

// Validates the document as CNPJ or CPF according to TipoInscricao, which must be set beforehand,
// and stores it with punctuation. The stored value changes after the validation, so a refused
// document leaves the previous one in place.
void TKvCedente::SetCNPJCPF(const QString& Valor) {
  // While a return is being read, the text of the file is noted before anything can leave the
  // method, be it an equal value or a refused document.
  if (owner_ && owner_->RecusasEmLeitura()) {
    owner_->DocumentoRetorno = Valor;
    owner_->DocumentoRetornoLido = true;
  }
  if (Valor == cnpjcpf_) return;
  const QString d = SoDigitos(Valor);
  // A value without digits clears the document and is not validated.
  if (d.isEmpty()) {
    cnpjcpf_.clear();
    return;
  }
  TKvValidador v;
  v.RaiseExcept = true;
  if (TipoInscricao == pJuridica) {
    v.TipoDocto = docCNPJ;
    v.Documento = d.right(14);
    v.Validar();
    // Digits beyond 14 are cut on the left and missing ones filled with zeros: "12345678000195" is
    // stored as "12.345.678/0001-95".
    const QString c = PreencheEsquerda(d.right(14), 14);
    cnpjcpf_ = c.left(2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/' + c.mid(8, 4) + u'-' + c.right(2);
  } else {
    // Any kind other than pJuridica is treated as a person, with 11 digits: "12345678909" is
    // stored as "123.456.789-09".
    v.TipoDocto = docCPF;
    v.Documento = d.right(11);
    v.Validar();
    const QString c = PreencheEsquerda(d.right(11), 11);
    cnpjcpf_ = c.left(3) + u'.' + c.mid(3, 3) + u'.' + c.mid(6, 3) + u'-' + c.right(2);
  }
}

// ---- Occurrence ----

QString TKvOcorrencia::CodigoBanco() const {
  // A code read from a return is given back exactly as the file had it. Titles without one, such
  // as those made for a remittance, convert their type through the bank.
  if (!CodigoLido.isEmpty()) return CodigoLido;
  return Titulo->KvBoleto()->Banco().TipoOcorrenciaToCod(Tipo);
}

QString TKvOcorrencia::Descricao() const {
  TKvBanco& banco = Titulo->KvBoleto()->Banco();
  if (!CodigoLido.isEmpty()) return banco.BancoClass().DescricaoCodigoLido(CodigoLido);
  return banco.TipoOcorrenciaToDescricao(Tipo);
}

// ---- Title ----

TKvTitulo::TKvTitulo(TKvBoleto* KvBoleto) : boleto_(KvBoleto), retornoWeb_(std::make_unique<TRetEnvio>()) {
  // These defaults are taken once, when the title is created. A bank or beneficiary configured
  // afterwards does not run this again for titles already in the list.
  LocalPagamento = KvBoleto->Banco().LocalPagamento();
  DataProcessamento = KvBoleto->Agora();
  EnvioBoleto = KvBoleto->Cedente.ResponEmissao == tbCliEmite ? ebCedente : ebBanco;
  CaracTitulo = KvBoleto->Cedente.CaracTitulo;
}

TKvTitulo::~TKvTitulo() = default;

// Names the title in messages by its 1-based place in the list, for example "título 3 (documento
// 123)". The place is looked up at each call, so it follows changes in the list.
QString TKvTitulo::Identificacao() const {
  const int i = boleto_->ListadeBoletos.IndexOf(this);
  QString t = QStringLiteral("título %1").arg(i + 1);
  if (!NumeroDocumento.trimmed().isEmpty()) t += QStringLiteral(" (documento %1)").arg(NumeroDocumento.trimmed());
  return t;
}

// Imagem is left as the caller passed it when no logo is set, the file does not exist or it cannot
// be opened.
void TKvTitulo::CarregarLogoEmp(QByteArray& Imagem) const {
  if (ArquivoLogoEmp.trimmed().isEmpty()) return;
  QFile f(CaminhoSistema(ArquivoLogoEmp));
  if (f.exists() && f.open(QIODevice::ReadOnly)) Imagem = f.readAll();
}

// Stores the digits of the own number filled with zeros to the width the bank calculates from the
// wallet, the digits and the agreement. The wallet and Cedente.Convenio should be set first,
// because a later change to them does not resize the number.
void TKvTitulo::SetNossoNumero(const QString& Valor) {
  // A return's own number with anything but digits and blanks ("00000001O242",
  // "0000000-1242") is no number of a title: its line is refused, never read as the
  // digits left.
  if (TRecusasRetorno* recusas = boleto_->RecusasEmLeitura()) {
    bool outro = false;
    // The range is compared by hand because QChar::isDigit would also accept digits of other
    // scripts.
    for (const QChar c : Valor) outro = outro || ((c < u'0' || c > u'9') && c != u' ');
    if (outro)
      recusas->RecusaLinha(recusas->LinhaAtual,
                           QStringLiteral("o nosso número \"%1\" não é um número").arg(TextoArquivoBanco(Valor.trimmed())));
  }
  const QString d = SoDigitos(Valor);
  const int largura =
      boleto_->Banco().CalcularTamMaximoNossoNumero(carteira_, d, boleto_->Cedente.Convenio);
  // Zeros on the left count towards the size: with a width of 11, twelve digits are refused even
  // if the first is 0.
  if (d.size() > largura) throw EKvErro(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(largura));
  nossoNumero_ = PreencheEsquerda(d, largura);
}

// Brings a numeric wallet to the bank's width and keeps any other text as given. For a width of 2,
// "9" becomes "09"; "0" and a wallet of letters stay as they are.
void TKvTitulo::SetCarteira(const QString& Valor) {
  if (Valor == carteira_) return;
  const int largura = boleto_->Banco().GetTamanhoCarteira();
  qint64 n = 0;
  // A return's wallet of digits with a sign ("+21") is no wallet: its line is refused
  // and the text kept as read, never taken for wallet 21 (a wallet of letters is the
  // bank's own code).
  if (TRecusasRetorno* recusas = boleto_->RecusasEmLeitura();
      recusas && LeInteiro(Valor.trimmed(), n) && !SoTemDigitos(Valor.trimmed())) {
    recusas->RecusaLinha(recusas->LinhaAtual,
                         QStringLiteral("a carteira \"%1\" não é um número").arg(TextoArquivoBanco(Valor.trimmed())));
    // The method ends here so that the normalising below cannot turn "+21" into the plain wallet
    // 21.
    carteira_ = Valor;
    return;
  }
  if (LeInteiro(Valor.trimmed(), n) && n > 0) {
    const QString d = QString::number(n);
    if (d.size() > largura)
      throw EKvBoletoRecusa(QStringLiteral("A carteira %1 tem mais de %2 dígitos para o banco %3")
                                .arg(Valor.trimmed())
                                .arg(largura)
                                .arg(boleto_->Banco().Nome()));
    carteira_ = PreencheEsquerda(d, largura);
  } else {
    carteira_ = Valor;
  }
}

// Accepts just the codes the bank lists. An empty code is refused by its own test, though
// assigning the value already stored returns before any check.
void TKvTitulo::SetCodigoMoraJuros(const QString& Valor) {
  if (Valor == codigoMoraJuros_) return;
  if (Valor.isEmpty() || !boleto_->Banco().GetCodigosMoraAceitos().contains(Valor))
    throw EKvErro(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
  codigoMoraJuros_ = Valor;
}

// A new due date moves the terms that depend on it, so both calculations run after it is stored.
void TKvTitulo::SetVencimento(TDateTime Valor) {
  if (Valor == vencimento_) return;
  vencimento_ = Valor;
  calculaProtesto();
  calculaNegativacao();
}

void TKvTitulo::SetDataProtesto(TDateTime Valor) {
  if (Valor == dataProtesto_) return;
  // With terms in business days, a date on a day off is moved to the next business day before it
  // is stored.
  dataProtesto_ = Valor > 0 && TipoDiasProtesto == diUteis ? ProximoDiaUtil(Valor) : Valor;
  // The old number of days is dropped first. Otherwise a date of 0, meant to remove the protest,
  // would be rebuilt by calculaProtesto from those days.
  DiasDeProtesto = 0;
  calculaProtesto();
}

// Keeps the date and the number of days of the protest in step, with the date taking precedence
// once it exists. With a due date on the 10th and 5 calendar days, the date becomes the 15th;
// moving the due date to the 12th then keeps the 15th and changes the days to 3. Without a due
// date nothing is calculated.
void TKvTitulo::calculaProtesto() {
  if (vencimento_ == 0) return;
  if (dataProtesto_ > 0) {
    DiasDeProtesto = TipoDiasProtesto == diUteis ? DiasUteisEntre(vencimento_, dataProtesto_)
                                                 : DiasEntre(vencimento_, dataProtesto_);
  } else if (DiasDeProtesto > 0) {
    dataProtesto_ = TipoDiasProtesto == diUteis ? SomaDiasUteis(vencimento_, DiasDeProtesto) : vencimento_ + DiasDeProtesto;
  }
}

// Follows the same precedence as calculaProtesto: an existing date gives the days, and the days
// give the date just while there is none.
void TKvTitulo::calculaNegativacao() {
  if (vencimento_ == 0) return;
  if (DataNegativacao > 0) {
    DiasDeNegativacao = TipoDiasNegativacao == diUteis ? DiasUteisEntre(vencimento_, DataNegativacao)
                                                       : DiasEntre(vencimento_, DataNegativacao);
  } else if (DiasDeNegativacao > 0) {
    DataNegativacao = TipoDiasNegativacao == diUteis ? SomaDiasUteis(vencimento_, DiasDeNegativacao)
                                                     : vencimento_ + DiasDeNegativacao;
  }
}

// The limit applies when a printing component with the lCarne layout is linked. In that case the
// total has to be set first: with totalParcelas_ still at 0, instalment 1 would be refused.
void TKvTitulo::SetParcela(int Valor) {
  const TKvBoletoFCClass* fc = boleto_->KvBoletoFC();
  if (fc && fc->LayOut == lCarne && Valor > totalParcelas_)
    throw EKvErro(QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
  parcela_ = Valor;
}

void TKvTitulo::SetTotalParcelas(int Valor) {
  const TKvBoletoFCClass* fc = boleto_->KvBoletoFC();
  // The mirror of the test in SetParcela: the total may equal the current instalment but not fall
  // below it.
  if (fc && fc->LayOut == lCarne && Valor < parcela_)
    throw EKvErro(QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
  totalParcelas_ = Valor;
}

// Rounded on entry, so later sums and records work with the same amount that is shown.
void TKvTitulo::SetValorDocumento(Currency Valor) { valorDocumento_ = ArredondaABNT(Valor); }

// ---- Component ----

TKvBoleto::TKvBoleto() : listaRetornoWeb_(std::make_unique<TListaRetEnvio>()) {
  banco_ = std::make_unique<TKvBanco>(this);
}

TKvBoleto::~TKvBoleto() {
  // The titles go first: they point at the component.
  ListadeBoletos.Clear();
}

// A caller can supply Relogio to fix the time, which makes the dates in the remittance headers
// repeatable; without it the system clock is used.
TDateTime TKvBoleto::Agora() const { return Relogio ? Relogio() : Now(); }

// The mail component is held as a plain pointer. The link registered here is what lets Notificacao
// clear it when that component is destroyed.
void TKvBoleto::SetMAIL(TKvMail* Valor) {
  if (Valor == mail_) return;
  if (mail_) RemoveFreeNotification(mail_);
  mail_ = Valor;
  if (mail_) FreeNotification(mail_);
}

// Keeps the two components pointing at each other. boletoFC_ is changed before the other side is
// called, so a call back into this method with the same value ends at the first test instead of
// recursing.
void TKvBoleto::SetKvBoletoFC(TKvBoletoFCClass* Valor) {
  if (Valor == boletoFC_) return;
  TKvBoletoFCClass* antigo = boletoFC_;
  boletoFC_ = Valor;
  if (antigo) {
    RemoveFreeNotification(antigo);
    if (antigo->KvBoleto() == this) antigo->SetKvBoleto(nullptr);
  }
  if (Valor) {
    FreeNotification(Valor);
    if (Valor->KvBoleto() != this) Valor->SetKvBoleto(this);
  }
}

// Called while Componente is being destroyed, so the pointers are compared and cleared but not
// followed.
void TKvBoleto::Notificacao(TKvComponente* Componente) {
  if (boletoFC_ && Componente == boletoFC_) boletoFC_ = nullptr;
  if (mail_ && Componente == mail_) mail_ = nullptr;
}

// Creates a title and adds it to the list before returning it, so the caller fills an object the
// list already holds. During a reading the title also remembers the line it came from, which the
// later checks use to find it again.
TKvTitulo* TKvBoleto::CriarTituloNaLista() {
  auto* t = new TKvTitulo(this);
  ListadeBoletos.Add(t);
  // A line refused before its title was made still refuses the title.
  if (recusasEmLeitura_) t->LinhaRetorno = recusasEmLeitura_->LinhaAtual;
  // Covers the order in which the refusal comes first: RecusaLinha had no title of this line to
  // mark, so its reason is picked up from LinhasRecusadas now.
  if (recusasEmLeitura_)
    for (const LinhaRecusada& l : LinhasRecusadas)
      if (l.Linha == recusasEmLeitura_->LinhaAtual && t->RecusaLeitura.isEmpty()) {
        t->RecusaLeitura = QStringLiteral("linha %1, %2").arg(l.Linha).arg(l.Motivo);
        t->LinhaRecusada = l.Linha;
      }
  return t;
}

namespace {

// The refusals of the lines of one reading: each line once, its title (the one the
// reader fills when the line is refused) marked.
class RecusasLeituraBoleto : public TRecusasRetorno {
public:
  explicit RecusasLeituraBoleto(TKvBoleto& B) : b_(B) {}
  // Records the refusal and returns without throwing, so the reader goes on with the remaining
  // fields and lines and the rest of the file can still be used.
  void RecusaLinha(int Linha, const QString& Motivo) override {
    bool nova = true;
    for (const TKvBoleto::LinhaRecusada& l : b_.LinhasRecusadas) nova = nova && l.Linha != Linha;
    if (nova) b_.LinhasRecusadas.append({Linha, Motivo});
    // With no title yet the line alone is recorded, and CriarTituloNaLista brings the reason to a
    // title created later for that line.
    if (b_.ListadeBoletos.Count() == 0) return;
    TKvTitulo& t = *b_.ListadeBoletos[b_.ListadeBoletos.Count() - 1];
    // The first reason stays; a second bad field of the same title does not replace it.
    if (!t.RecusaLeitura.isEmpty()) return;
    t.RecusaLeitura = QStringLiteral("linha %1, %2").arg(Linha).arg(Motivo);
    t.LinhaRecusada = Linha;
  }

private:
  TKvBoleto& b_;
};

// Why a line between the header and the trailer cannot be read at all (empty when it
// can): a control character or a character outside the basic plane, or a record kind
// that is not a digit (position 1 of a CNAB 400 line, 8 of a CNAB 240 one).
QString linhaIlegivelBoleto(const QString& Linha, int Tamanho) {
  for (const QChar c : Linha)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFFFD || c.isSurrogate())
      return QStringLiteral("tem caracteres que um arquivo de banco não traz");
  // Indexing without a length test relies on lerLinhas having checked that each line is as long as
  // the header.
  const QChar tipo = Linha.at(Tamanho == 240 ? 7 : 0);
  if (tipo < u'0' || tipo > u'9')
    return QStringLiteral("o tipo de registro \"%1\" não é um número").arg(TextoArquivoBanco(QString(tipo)));
  return QString();
}

// What a field of a return names: its digits without the zeros on the left, or its
// text when it holds anything else; nothing when it is blank or all zeros.
QString nomeadoNoRetornoBoleto(const QString& Campo) {
  // Makes fields of different widths comparable: "00123" and "123 " both give "123", "12a" gives
  // "12A", and blanks or zeros give an empty string, which the callers treat as naming nobody.
  const QString t = Campo.trimmed();
  bool digitos = !t.isEmpty();
  for (const QChar c : t) digitos = digitos && c >= u'0' && c <= u'9';
  if (!digitos) return t.toUpper();
  const QString n = SemZerosEsquerda(t);
  return n == u"0" ? QString() : n;
}

}  // namespace

// Stops at the first missing item, since the bank's validations run one after another and a
// failure leaves as an exception.
void TKvBoleto::ChecarDadosObrigatorios() {
  TKvBancoClass& b = banco_->BancoClass();
  b.ValidarNomeCedente();
  b.ValidarConta();
  b.ValidarContaDigito();
  b.ValidarAgencia();
  b.ValidarAgenciaDigito();
}

// Produces the complete remittance in memory and the name it should have, writing nothing to disk.
// Both GerarRemessa and GerarRemessaStream rely on this: a refused title or record leaves no
// partial file. NomeArquivo may be null.
QByteArray TKvBoleto::MontarRemessa(int NumeroRemessa, QString* NomeArquivo) {
  if (ListadeBoletos.isEmpty()) throw EKvErro(QStringLiteral("Lista de Boletos está vazia"));
  ChecarDadosObrigatorios();
  TKvBancoClass& banco = banco_->BancoClass();
  // For bank 77 a name set by the caller is discarded, so the name comes from
  // CalcularNomeArquivoRemessa below. NumeroArquivo is set before that call so that it is
  // available to it.
  if (banco.Numero == 77) {
    NumeroArquivo = NumeroRemessa;
    NomeArqRemessa.clear();
  }
  // BS2 writes the file's number in its header (and its name) from NumeroArquivo,
  // which no one else sets when a remittance is made: every file would go out as 00000.
  if (banco.Numero == 218) NumeroArquivo = NumeroRemessa;
  if (!banco.EscreveRemessa(LayoutRemessa))
    throw EKvBoletoRecusa(QStringLiteral("Layout CNAB %1 não disponível para o banco %2")
                              .arg(LayoutRemessa == c240 ? QStringLiteral("240") : QStringLiteral("400"), banco.Nome));
  const QString nome = NomeArqRemessa.isEmpty() ? banco.CalcularNomeArquivoRemessa()
                                                 : CaminhoSistema(DirArqRemessa + u'/' + NomeArqRemessa);
  QStringList registros;
  const int tamanho = LayoutRemessa == c240 ? 240 : 400;
  if (LayoutRemessa == c240) {
    // The CNAB 240 methods return one or more records joined by CRLF. Splitting them gives one
    // entry per record, which the length check and the trailer's count depend on; empty pieces are
    // dropped, so a title that returns nothing adds no record.
    auto junta = [&registros](const QString& Texto) {
      for (const QString& l : Texto.split(QStringLiteral("\r\n")))
        if (!l.isEmpty()) registros.append(l);
    };
    // The order matters: the header zeroes the bank's counters, the titles may add to them, and
    // the trailer reads them or falls back on the number of entries in registros.
    junta(banco.GerarRegistroHeader240(NumeroRemessa));
    for (int i = 0; i < ListadeBoletos.Count(); ++i) junta(banco.GerarRegistroTransacao240(*ListadeBoletos[i]));
    junta(banco.GerarRegistroTrailler240(registros));
  } else {
    // The CNAB 400 methods append to the list themselves, and the shared header and trailer number
    // their records from its size.
    banco.GerarRegistroHeader400(NumeroRemessa, registros);
    for (int i = 0; i < ListadeBoletos.Count(); ++i) banco.GerarRegistroTransacao400(*ListadeBoletos[i], registros);
    banco.GerarRegistroTrailler400(registros);
  }
  // Every record at its length before anything is written.
  for (int i = 0; i < registros.size(); ++i)
    if (registros.at(i).size() != banco.TamanhoRegistroRemessa(i, LayoutRemessa))
      throw EKvBoletoRecusa(QStringLiteral("Remessa %1: o registro %2 tem %3 posições em vez de %4")
                                .arg(banco.Nome)
                                .arg(i + 1)
                                .arg(registros.at(i).size())
                                .arg(banco.TamanhoRegistroRemessa(i, LayoutRemessa)));
  QByteArray bytes;
  bytes.reserve(registros.size() * (tamanho + 2));
  for (const QString& r : registros) {
    // The lengths were checked in characters, and Windows-1252 uses one byte for each, so the
    // encoding itself does not shift the positions.
    bytes += TextoWindows1252(RemoveAcentosArqRemessa ? SemAcentos(r) : TextoArquivoBanco(r));
    bytes += "\r\n";
  }
  if (NomeArquivo) *NomeArquivo = nome;
  return bytes;
}

// Writes to a stream supplied by the caller and returns the name the file would have had. A short
// write is an error, but the bytes already accepted by the stream remain there.
QString TKvBoleto::GerarRemessaStream(int NumeroRemessa, QIODevice& Stream) {
  QString nome;
  const QByteArray bytes = MontarRemessa(NumeroRemessa, &nome);
  if (Stream.write(bytes) != bytes.size())
    throw EKvErro(QStringLiteral("Não foi possível escrever a remessa: %1").arg(Stream.errorString()));
  return nome;
}

QString TKvBoleto::GerarRemessa(int NumeroRemessa) {
  // MontarRemessa repeats these two checks. Making them here as well keeps an empty or incomplete
  // remittance from creating the folder below.
  if (ListadeBoletos.isEmpty()) throw EKvErro(QStringLiteral("Lista de Boletos está vazia"));
  ChecarDadosObrigatorios();
  const QString pasta = CaminhoSistema(DirArqRemessa);
  if (DirArqRemessa.trimmed().isEmpty() || !QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
    throw EKvErro(QStringLiteral("Diretório inválido:\r\n") + DirArqRemessa);
  // A name set by the caller replaces its file; a name the bank chose replaces none.
  const bool escolhido = !NomeArqRemessa.isEmpty() && banco_->Numero() != 77;
  QString nome;
  const QByteArray bytes = MontarRemessa(NumeroRemessa, &nome);
  // A bank that gives no name gets no file, and the empty name returned tells the caller so.
  if (nome.isEmpty()) return nome;
  QString erro;
  if (escolhido) {
    if (!GravaArquivoInteiro(nome, bytes, &erro))
      throw EKvErro(QStringLiteral("Não foi possível gravar a remessa %1: %2").arg(nome, erro));
    return nome;
  }
  // The temporary file is created in the destination folder because a hard link cannot cross file
  // systems.
  QTemporaryFile temporario(QFileInfo(nome).absolutePath() + QStringLiteral("/.remessa-XXXXXX"));
  // Removing the temporary name afterwards does not harm the result: once link() succeeds, the
  // contents also live under the final name.
  temporario.setAutoRemove(true);
  // The bytes are flushed and synchronised to disk before the final name exists, so a file under
  // that name is not a half-written one.
  if (!temporario.open() || temporario.write(bytes) != bytes.size() || !temporario.flush() ||
      ::fsync(temporario.handle()) != 0)
    throw EKvErro(QStringLiteral("Não foi possível gravar a remessa %1: %2").arg(nome, temporario.errorString()));
  // link() never replaces: a file that appeared under the name meanwhile stays.
  if (::link(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(nome).constData()) != 0)
    throw EKvBoletoRecusa(QStringLiteral("O arquivo de remessa %1 já existe; nada foi gravado").arg(nome));
  return nome;
}

// The optional arguments separate a return that does not name a branch or account from one whose
// field is blank: the first clears the flag, the second sets it with empty text. The digit is kept
// just when there is an account.
void TKvBoleto::NomeiaContaRetorno(const std::optional<QString>& Agencia, const std::optional<QString>& Conta,
                                   const QString& DigitoConta) {
  AgenciaRetornoLida = Agencia.has_value();
  AgenciaRetorno = Agencia.value_or(QString());
  ContaRetornoLida = Conta.has_value();
  ContaRetorno = Conta.value_or(QString());
  DigitoContaRetorno = Conta ? DigitoConta : QString();
}

// Reads a return from Stream when one is given, otherwise from the file named by NomeArqRetorno.
// It turns the bytes into lines here and leaves their meaning to lerLinhas.
void TKvBoleto::LerRetorno(QIODevice* Stream) {
  // The results of the previous reading are dropped before anything can fail, so an error below
  // does not leave old titles looking like those of the new file.
  ListadeBoletos.Clear();
  LinhasRecusadas.clear();
  DocumentoRetorno.clear();
  DocumentoRetornoLido = false;
  AgenciaRetorno.clear();
  ContaRetorno.clear();
  DigitoContaRetorno.clear();
  AgenciaRetornoLida = false;
  ContaRetornoLida = false;
  QByteArray bytes;
  QString caminho;
  // Read only up to the ceiling and one byte more: a larger file (or one still
  // growing) is refused before its lines are taken apart.
  const auto limitado = [this](QIODevice& Origem, const QString& Caminho) {
    // Receives the size for the message. TamanhoMaximoRetorno is in bytes, and the shift by 20
    // turns it into megabytes: 1048576 becomes 1.
    qint64 tamanho = 0;
    std::optional<QByteArray> b = kv::LeAteOLimite(Origem, TamanhoMaximoRetorno, &tamanho);
    if (!b)
      throw EKvErro(QStringLiteral("O Arquivo de Retorno:\r\n") + (Caminho.isEmpty() ? NomeArqRetorno : Caminho) +
                    QStringLiteral("\r\ntem %1 bytes, mais do que um arquivo de retorno traz (até %2 MB).\r\n")
                        .arg(tamanho)
                        .arg(TamanhoMaximoRetorno >> 20) +
                    QStringLiteral(" Nada foi processado"));
    return *b;
  };
  if (Stream) {
    if (!Stream->isOpen()) Stream->open(QIODevice::ReadOnly);
    // Goes back to the start so that a stream the caller has just written or partly read is taken
    // from its first byte.
    Stream->seek(0);
    bytes = limitado(*Stream, QString());
  } else {
    if (NomeArqRetorno.isEmpty()) throw EKvErro(QStringLiteral("NomeArqRetorno deve ser informado."));
    caminho = CaminhoSistema(NomeArqRetorno);
    // The name is tried as it stands first, which lets it be a full path; DirArqRetorno is used
    // when no file is found there.
    if (!QFileInfo(caminho).isFile()) {
      QString pasta = DirArqRetorno;
      if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) pasta += u'/';
      caminho = CaminhoSistema(pasta + NomeArqRetorno);
    }
    QFile f(caminho);
    // The kind is tested again because the path may have changed above, and a folder must not be
    // taken for the file.
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
      throw EKvErro(QStringLiteral("Arquivo não encontrado:\r\n") + caminho);
    bytes = limitado(f, caminho);
  }
  // An end-of-file character and the empty lines after the last record are dropped.
  QString texto = TextoDeWindows1252(bytes);
  while (texto.endsWith(QChar(0x1A)) || texto.endsWith(u'\r') || texto.endsWith(u'\n')) texto.chop(1);
  QStringList linhas;
  qsizetype inicio = 0;
  // Accepts CR, LF and CRLF as line ends, and the pair counts as one. An empty line in the middle
  // is kept as an entry, so lerLinhas refuses the file for its length and the line numbers in
  // messages match the file.
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c != u'\r' && c != u'\n') continue;
    linhas.append(texto.mid(inicio, i - inicio));
    if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') ++i;
    inicio = i + 1;
  }
  // The last record has no line end left after the trimming, so it is added here. A text with
  // nothing in it gives no lines and is reported as an empty file.
  if (!texto.isEmpty()) linhas.append(texto.mid(inicio));
  lerLinhas(std::move(linhas), caminho);
}

// Checks the file as a whole, lets the bank's reader create the titles and then examines the lines
// once more. Faults of the file as a whole throw and nothing is read; faults of a single line or
// title are noted in LinhasRecusadas and RecusaLeitura while the others stay usable.
void TKvBoleto::lerLinhas(QStringList Linhas, const QString& Caminho) {
  if (Linhas.isEmpty())
    throw EKvErro(QStringLiteral("O Arquivo de Retorno:\r\n") + Caminho + QStringLiteral("\r\nestá vazio.\r\n") +
                  QStringLiteral(" Não há dados para processar"));
  const QString& primeira = Linhas.at(0);
  // The branch, account and code the beneficiary was set with, before a reading that
  // takes the file's: what each segment T must name.
  const QString agenciaConfigurada = Cedente.Agencia(), contaConfigurada = Cedente.Conta(),
                codigoConfigurado = Cedente.CodigoCedente;
  bool bancoTrocado = false;
  QString codigoBanco;
  // The length of the first line alone chooses the layout, and LayoutRemessa is changed to match,
  // which also affects a remittance made afterwards.
  if (primeira.size() == 240) {
    if (primeira.mid(142, 1) != u"2")
      throw EKvErro(Caminho + QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240"));
    codigoBanco = primeira.left(3);
    LayoutRemessa = c240;
  } else if (primeira.size() == 400) {
    if (!primeira.startsWith(QLatin1String("02RETORNO")))
      throw EKvErro(Caminho + QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400"));
    // mid() counts from 0, so this is positions 77 to 79, where the CNAB 400 header has the bank's
    // number.
    codigoBanco = primeira.mid(76, 3);
    LayoutRemessa = c400;
  } else {
    throw EKvErro(Caminho + QStringLiteral("\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
  }
  // Compared as three-digit text, so bank 1 matches "001". The correspondent bank's number is
  // accepted as well.
  if (codigoBanco != InteiroComZeros(banco_->Numero(), 3) &&
      codigoBanco != InteiroComZeros(banco_->NumeroCorrespondente(), 3)) {
    if (!LeCedenteRetorno) throw EKvErro(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
    qint64 n = 0;
    // A code that is no number is passed on as 0, which GetTipoCobranca refuses with its own
    // message.
    banco_->SetTipoCobranca(GetTipoCobranca(LeInteiro(codigoBanco, n) ? int(n) : 0));
    bancoTrocado = true;
  }
  // The file whole or nothing: every line at the header's length, the last a trailer.
  const QString nome = Caminho.isEmpty() ? NomeArqRetorno : Caminho;
  const int tamanho = primeira.size();
  for (int i = 1; i < Linhas.size(); ++i)
    if (Linhas.at(i).size() != tamanho)
      throw EKvBoletoRecusa(QStringLiteral("Arquivo de retorno %1, linha %2: tem %3 posições e o header tem %4; nada foi lido")
                                .arg(nome)
                                .arg(i + 1)
                                .arg(Linhas.at(i).size())
                                .arg(tamanho));
  // One return a file: a file header past the first line, or a file trailer
  // before the last, is a second return glued on (another beneficiary or
  // agreement, whose titles the first header's checks never saw).
  const auto tipoRegistro = [tamanho](const QString& Linha) { return tamanho == 240 ? Linha.mid(7, 1) : Linha.left(1); };
  // The second return's header is named first: it says where that return starts.
  for (const bool header : {true, false})
    for (int i = 1; i < (header ? Linhas.size() : Linhas.size() - 1); ++i)
      if (tipoRegistro(Linhas.at(i)) == (header ? u"0" : u"9"))
        throw EKvBoletoRecusa(
            QStringLiteral("Arquivo de retorno %1, linha %2, posição %3: %4; o arquivo traz mais de um retorno e nada "
                           "foi lido")
                .arg(nome)
                .arg(i + 1)
                .arg(tamanho == 240 ? 8 : 1)
                .arg(header ? QStringLiteral("um header de arquivo fora da primeira linha")
                            : QStringLiteral("um trailer de arquivo antes da última linha")));
  const QString& ultima = Linhas.last();
  // The size is tested so that a file with nothing but its header does not have that line
  // considered as its trailer.
  const bool trailer = Linhas.size() > 1 && (tamanho == 240 ? ultima.mid(7, 1) == u"9" : ultima.startsWith(u'9'));
  if (!trailer)
    throw EKvBoletoRecusa(QStringLiteral("Arquivo de retorno %1, linha %2, posição %3: a última linha não é um trailer; "
                                         "o arquivo está incompleto e nada foi lido")
                              .arg(nome)
                              .arg(Linhas.size())
                              .arg(tamanho == 240 ? 8 : 1));
  LinhasRecusadas.clear();
  RecusasLeituraBoleto recusas(*this);
  // From here on the setters can refuse a line through this pointer. The collector lives on the
  // stack, so the pointer has to be cleared on the normal path and on the exception path alike.
  recusasEmLeitura_ = &recusas;
  try {
    if (LayoutRemessa == c240)
      banco_->LerRetorno240(Linhas);
    else
      banco_->LerRetorno400(Linhas);
  } catch (...) {
    recusasEmLeitura_ = nullptr;
    // Nothing is taken from a refused file.
    ListadeBoletos.Clear();
    LinhasRecusadas.clear();
    throw;
  }
  recusasEmLeitura_ = nullptr;
  // Every line that could not be read is named. In a CNAB 240 file the segments after
  // a segment T belong to its title: a lost segment U leaves the title unsettled.
  QList<int> segmentosT;
  // Line numbers are kept counting from 1, like those in LinhaRetorno and in the messages.
  if (tamanho == 240)
    for (int i = 1; i < Linhas.size() - 1; ++i)
      if (Linhas.at(i).mid(7, 1) == u"3" && Linhas.at(i).mid(13, 1) == u"T") segmentosT << i + 1;
  // The k-th segment T can stand for the k-th title just when there are as many of one as of the
  // other. If a bank's reader created another number of titles, marking titles by this index is
  // given up and the lines alone are named.
  const bool tituloPorT = segmentosT.size() == ListadeBoletos.Count();
  auto recusaLinha = [this](int Linha, const QString& Motivo) {
    bool nova = true;
    for (const LinhaRecusada& l : LinhasRecusadas) nova = nova && l.Linha != Linha;
    if (nova) LinhasRecusadas.append({Linha, Motivo});
  };
  // This pass also covers lines the bank's reader skipped, whose content would otherwise disappear
  // without notice.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const QString motivo = linhaIlegivelBoleto(Linhas.at(i), tamanho);
    if (motivo.isEmpty()) continue;
    recusaLinha(i + 1, motivo);
    // In a CNAB 400 file the title read from the line is refused with it.
    if (tamanho == 400)
      for (int k = 0; k < ListadeBoletos.Count(); ++k)
        if (ListadeBoletos[k]->LinhaRetorno == i + 1 && ListadeBoletos[k]->RecusaLeitura.isEmpty()) {
          ListadeBoletos[k]->RecusaLeitura = QStringLiteral("linha %1, que %2").arg(i + 1).arg(motivo);
          ListadeBoletos[k]->LinhaRecusada = i + 1;
        }
    if (!tituloPorT) continue;
    int dono = -1;
    for (int k = 0; k < segmentosT.size() && segmentosT.at(k) < i + 1; ++k) dono = k;
    if (dono >= 0 && ListadeBoletos[dono]->RecusaLeitura.isEmpty()) {
      ListadeBoletos[dono]->RecusaLeitura = QStringLiteral("linha %1, que %2").arg(i + 1).arg(motivo);
      ListadeBoletos[dono]->LinhaRecusada = i + 1;
    }
  }
  // Each segment T of a CNAB 240 file has its segment U after it (others may come
  // between): a segment without its pair is named, with what it says was paid, and
  // settles nothing; nor does the title a lone U would have been read into.
  if (tamanho == 240) {
    // Marks a title without replacing an earlier reason. The index is -1 before the first segment
    // T, when there is no title to mark.
    auto recusaTitulo = [&](int Titulo, const QString& Motivo) {
      if (tituloPorT && Titulo >= 0 && ListadeBoletos[Titulo]->RecusaLeitura.isEmpty())
        ListadeBoletos[Titulo]->RecusaLeitura = Motivo;
    };
    int titulo = -1;         // the title of the last segment T
    bool semU = false;       // whether that T still waits for its U
    // Closes the segment T still waiting for its U. It runs when the next T arrives and once more
    // after the loop, for the last T of the file. In the sequence T, U, T, T, U the second T is
    // refused and the first and third keep their titles.
    auto fechaT = [&] {
      if (!semU) return;
      const int linha = segmentosT.at(titulo);
      recusaLinha(linha, QStringLiteral("é um segmento T sem o segmento U, nada foi baixado por ele"));
      recusaTitulo(titulo, QStringLiteral("linha %1, que é um segmento T sem o segmento U").arg(linha));
    };
    for (int i = 1; i < Linhas.size() - 1; ++i) {
      const QString& l = Linhas.at(i);
      if (l.mid(7, 1) != u"3") continue;
      if (l.mid(13, 1) == u"T") {
        fechaT();
        ++titulo;
        semU = true;
      } else if (l.mid(13, 1) == u"U") {
        // The first U settles the waiting T. A second U after the same T counts as having lost its
        // own T and refuses the title too, because the reader has already written its amounts over
        // those of the first.
        if (semU) {
          semU = false;
          continue;
        }
        // The same 15 positions LerRetorno240 reads as the amount received, in cents:
        // "000000000012345" is shown as one hundred and twenty-three and 45 hundredths. Anything
        // but digits is quoted as text.
        const QString pago = l.mid(77, 15);
        const QString valor = SoTemDigitos(pago) ? FormatFloat(QStringLiteral("#,##0.00"), pago.toLongLong() / 100.0)
                                                 : u'"' + TextoArquivoBanco(pago) + u'"';
        recusaLinha(i + 1, QStringLiteral("é um segmento U sem o segmento T do seu título (valor pago %1), nada foi "
                                          "baixado por ele")
                               .arg(valor));
        recusaTitulo(titulo, QStringLiteral("linha %1, que é um segmento U sem o segmento T do seu título").arg(i + 1));
      }
    }
    fechaT();
  }
  // Runs after the other passes, so a title they refused keeps that reason. The configured values
  // are passed in because the reader may have replaced those in Cedente.
  if (tamanho == 240) conferirBeneficiario240(Linhas, agenciaConfigurada, contaConfigurada, codigoConfigurado, bancoTrocado);
  // The refusals come from several passes over the file, so they are put back into line order for
  // whoever shows them.
  std::sort(LinhasRecusadas.begin(), LinhasRecusadas.end(),
            [](const LinhaRecusada& a, const LinhaRecusada& b) { return a.Linha < b.Linha; });
}

// Checks that the titles of a CNAB 240 return belong to the configured beneficiary, in two steps:
// the lot headers against the file header, then the segment T of each title against the configured
// branch and account. Whole lots or single titles are refused, and nothing is thrown for a
// difference.
void TKvBoleto::conferirBeneficiario240(const QStringList& Linhas, const QString& AgenciaConfigurada,
                                        const QString& ContaConfigurada, const QString& CodigoConfigurado,
                                        bool BancoTrocado) {
  TKvBancoClass& banco = banco_->BancoClass();
  const QString& arquivo = Linhas.at(0);
  auto recusaLinha = [this](int Linha, const QString& Motivo) {
    bool nova = true;
    for (const LinhaRecusada& l : LinhasRecusadas) nova = nova && l.Linha != Linha;
    if (nova) LinhasRecusadas.append({Linha, Motivo});
  };
  // Each lot header against the header the reader took the beneficiary from: a field
  // the lot names otherwise (or that header does not name) makes it another
  // beneficiary's lot.
  const QList<TKvBancoClass::CampoBeneficiario240> campos = banco.BeneficiarioRetorno240(arquivo);
  QMap<int, QString> lotesRecusados;  // the lot header's line -> the lot's number
  int primeiroLote = 0;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const QString& lote = Linhas.at(i);
    if (lote.mid(7, 1) != u"1") continue;
    // The first lot header serves as the reference for the fields the file header does not have.
    if (primeiroLote == 0) primeiroLote = i + 1;
    for (const TKvBancoClass::CampoBeneficiario240& c : campos) {
      const QString doLote = lote.mid(c.DeLote - 1, c.TamanhoLote);
      const QString nomeado = nomeadoNoRetornoBoleto(doLote);
      // A blank or zero field names nobody and cannot contradict anything. The first lot is also
      // skipped where it is itself the reference.
      if (nomeado.isEmpty() || (c.DeArquivo == 0 && primeiroLote == i + 1)) continue;
      const QString daFonte = c.DeArquivo > 0 ? arquivo.mid(c.DeArquivo - 1, c.TamanhoArquivo)
                                              : Linhas.at(primeiroLote - 1).mid(c.DeLote - 1, c.TamanhoLote);
      // The comparison ignores zeros on the left and surrounding blanks, so "00123" in the file
      // header agrees with "0000123" in the lot.
      if (nomeadoNoRetornoBoleto(daFonte) == nomeado) continue;
      const QString fonte = c.DeArquivo > 0 ? QStringLiteral("o header do arquivo")
                                            : QStringLiteral("o header do primeiro lote (linha %1)").arg(primeiroLote);
      const QString numero = TextoArquivoBanco(lote.mid(3, 4));
      const QString outra = nomeadoNoRetornoBoleto(daFonte).isEmpty()
                                ? fonte + QStringLiteral(" não o traz")
                                : fonte + QStringLiteral(" \"%1\"").arg(TextoArquivoBanco(daFonte.trimmed()));
      recusaLinha(i + 1, QStringLiteral("é o header do lote %1, que traz %2 \"%3\" e %4: o lote é de outro beneficiário "
                                        "e nenhum título dele foi baixado")
                             .arg(numero, c.Campo, TextoArquivoBanco(doLote.trimmed()), outra));
      lotesRecusados.insert(i + 1, numero);
      // One differing field is enough to refuse the lot, and going on would gain nothing since a
      // line is recorded once.
      break;
    }
  }
  // Each title by its segment T (the last one at or before the line it was read
  // from): refused with a refused lot, or when the T names another branch or account
  // than the beneficiary's (unless the file chose another bank than the one set).
  const TKvBancoClass::ContaSegmentoT240 posicoes = banco.ContaDoSegmentoT240();
  // Comes from the value saved before the reading; Cedente may by now hold the branch of the file,
  // which would agree with itself.
  const QString nossaAgencia = nomeadoNoRetornoBoleto(SoDigitos(AgenciaConfigurada));
  QStringList nossasContas;
  QString textoConta;
  if (const QString n = nomeadoNoRetornoBoleto(SoDigitos(ContaConfigurada)); !n.isEmpty()) {
    nossasContas << n;
    textoConta = QStringLiteral("da conta ") + ContaConfigurada.trimmed();
  }
  // At some banks this field may hold the beneficiary's code instead of the account, so either of
  // the two is accepted.
  if (posicoes.Conta == TKvBancoClass::ContaNoSegmentoT::ContaOuCodigo) {
    if (const QString n = nomeadoNoRetornoBoleto(SoDigitos(CodigoConfigurado)); !n.isEmpty()) {
      nossasContas << n;
      textoConta += (textoConta.isEmpty() ? QStringLiteral("do código ") : QStringLiteral(" e do código ")) +
                    CodigoConfigurado.trimmed();
    }
  }
  // For each line, the last segment T at or before it and the lot header above it.
  QList<int> ultimoT(Linhas.size(), 0), loteDaLinha(Linhas.size(), 0);
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const QString& l = Linhas.at(i);
    const bool t = l.mid(7, 1) == u"3" && l.mid(13, 1) == u"T";
    ultimoT[i] = t ? i + 1 : ultimoT[i - 1];
    loteDaLinha[i] = l.mid(7, 1) == u"1" ? i + 1 : loteDaLinha[i - 1];
  }
  for (int k = 0; k < ListadeBoletos.Count(); ++k) {
    TKvTitulo& t = *ListadeBoletos[k];
    if (t.LinhaRetorno < 2) continue;
    // A title may have been created on a line after its segment T, so the T is looked up and not
    // assumed. The qMin keeps the index off the trailer, whose entry was not filled.
    const int linhaT = ultimoT[qMin(t.LinhaRetorno, int(Linhas.size()) - 1) - 1];
    if (linhaT == 0) continue;
    const int lote = loteDaLinha[linhaT - 1];
    if (t.RecusaLeitura.isEmpty() && lotesRecusados.contains(lote))
      t.RecusaLeitura =
          QStringLiteral("linha %1, que é o header do lote %2, de outro beneficiário").arg(lote).arg(lotesRecusados.value(lote));
    // A lot refused above applies in any case, but after a change of bank the configured branch
    // and account belong to another bank and prove nothing about this file.
    if (BancoTrocado || !t.RecusaLeitura.isEmpty()) continue;
    const QString& segmento = Linhas.at(linhaT - 1);
    QString motivo;
    if (posicoes.LarguraAgencia > 0) {
      const QString agencia = segmento.mid(posicoes.DeAgencia - 1, posicoes.LarguraAgencia);
      const QString nomeada = nomeadoNoRetornoBoleto(agencia);
      // Both sides must name a branch for a difference to count; a blank field or an unset
      // configuration accuses nobody.
      if (!nomeada.isEmpty() && !nossaAgencia.isEmpty() && nomeada != nossaAgencia)
        motivo = QStringLiteral("é um segmento T da agência \"%1\" e o cedente é da agência %2")
                     .arg(TextoArquivoBanco(agencia.trimmed()), AgenciaConfigurada.trimmed());
    }
    // The account is examined when the branch raised nothing, so a title gets one reason. A width
    // of 0 means there is no such field to check.
    if (motivo.isEmpty() && posicoes.LarguraConta > 0) {
      const QString conta = segmento.mid(posicoes.DeConta - 1, posicoes.LarguraConta);
      const QString nomeada = nomeadoNoRetornoBoleto(conta);
      if (!nomeada.isEmpty() && !nossasContas.isEmpty() && !nossasContas.contains(nomeada))
        motivo = QStringLiteral("é um segmento T da conta \"%1\" e o cedente é %2")
                     .arg(TextoArquivoBanco(conta.trimmed()), textoConta);
    }
    if (motivo.isEmpty()) continue;
    recusaLinha(linhaT, motivo + QStringLiteral(", nada foi baixado por ele"));
    t.RecusaLeitura = QStringLiteral("linha %1, que %2").arg(linhaT).arg(motivo);
    t.LinhaRecusada = linhaT;
  }
}

// Checks that there is a printer, a bank and a complete beneficiary before handing over to the
// linked component, which does the drawing.
void TKvBoleto::Imprimir() {
  if (!boletoFC_) throw EKvErro(QStringLiteral("Nenhum componente \"KvBoletoFC\" associado"));
  if (banco_->Numero() == 0) throw EKvErro(QStringLiteral("Banco não definido, impossivel listar boleto"));
  ChecarDadosObrigatorios();
  boletoFC_->Imprimir();
}

// Turns a bank number into a selector member, and is what lerLinhas uses to change banks for a
// return. Variants that share a number, such as cobBancoDoBrasilAPI, are not returned.
TKvTipoCobranca TKvBoleto::GetTipoCobranca(int NumeroBanco, const QString& Carteira) {
  switch (NumeroBanco) {
    case 1: return cobBancoDoBrasil;
    case 3: return cobBancoDaAmazonia;
    case 4: return cobBancoDoNordeste;
    // Three bank numbers lead to the same member, so the number a file carried cannot be told from
    // the result.
    case 8: case 33: case 353: return cobSantander;
    case 21: return cobBanestes;
    case 25: return cobBancoAlfa;
    case 41: return cobBanrisul;
    case 47: return cobBanese;
    case 70: return cobBRB;
    case 77: return cobBancoInter;
    case 84: return cobUniprimeNortePR;
    case 85: return cobBancoCECRED;
    case 91: return cobUnicredRS;
    case 97: return cobCrediSIS;
    case 99: return cobUniprime;
    case 104: return cobCaixaEconomica;
    case 133: return cobBancoCresol;
    case 136: return cobUnicredES;
    case 218: return cobBS2;
    case 237: return cobBradesco;
    case 246: return cobBancoABCBrasil;
    case 274: return cobMoneyPlus;
    case 336: return cobBancoC6;
    case 341: return cobItau;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 422: return cobBancoSafra;
    case 633: return cobBancoRendimento;
    case 637: return cobBancoSofisaSantander;
    case 643: {
      qint64 c = 0;
      // This is the one number for which the wallet matters. It is compared as a number, so "9"
      // and "09" both select cobBancoPineBradesco, and an empty wallet gives cobBancoPine.
      return LeInteiro(Carteira.trimmed(), c) && c == 9 ? cobBancoPineBradesco : cobBancoPine;
    }
    case 707: return cobDaycoval;
    case 745: return cobCitiBank;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
      // An unknown number, 0 included, is an error here, unlike in CriaBancoClass, where an
      // unknown member gets the base class.
      throw EKvErro(QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: %1").arg(NumeroBanco));
  }
}

}  // namespace kvboleto
