/*
 * Holds what the slip layouts have in common before any drawing: the two-way link to the boleto
 * component, the output names and the logo lookup. The file outputs follow one pattern. They save
 * the print settings, force the filter and silent mode, settle the name where a file is written,
 * and call the virtual Imprimir or ImprimirStream, where a derived layout draws. Settings come
 * back through destructors, so they are restored after an exception too. A single-title PDF
 * travels the same path, with the title's index held in a member during the call.
 */
#include "finance/boleto/KvBoletoFCClass.h"

#include <QFile>
#include <QFileInfo>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

namespace kvboleto {

TKvBoletoFCClass::TKvBoletoFCClass() = default;

TKvBoletoFCClass::~TKvBoletoFCClass() = default;

void TKvBoletoFCClass::SetKvBoleto(TKvBoleto* Valor) {
  if (Valor == boleto_) return;
  TKvBoleto* antigo = boleto_;
  // The new pointer is stored before either component is called. If SetKvBoletoFC calls back here
  // with the same value, the equality test at the top ends the exchange instead of letting the two
  // setters call each other forever.
  boleto_ = Valor;
  if (antigo) {
    RemoveFreeNotification(antigo);
    if (antigo->KvBoletoFC() == this) antigo->SetKvBoletoFC(nullptr);
  }
  if (Valor) {
    FreeNotification(Valor);
    if (Valor->KvBoletoFC() != this) Valor->SetKvBoletoFC(this);
  }
}

void TKvBoletoFCClass::Notificacao(TKvComponente* Componente) {
  // Only the pointer is dropped here. The component being announced is not called back, unlike in
  // SetKvBoleto.
  if (boleto_ && Componente == boleto_) boleto_ = nullptr;
}

QString TKvBoletoFCClass::DirLogo() {
  if (dirLogo_.isEmpty()) dirLogo_ = kv::pastaPrograma() + QStringLiteral("/Logos");
  return dirLogo_;
}

void TKvBoletoFCClass::SetDirLogo(const QString& Valor) {
  // A value made only of slashes ends up empty, so the next DirLogo call fills in the default
  // folder.
  QString v = Valor.trimmed();
  while (v.endsWith(u'\\') || v.endsWith(u'/')) v.chop(1);
  dirLogo_ = v;
}

QString TKvBoletoFCClass::NomeArquivo() {
  if (nomeCalculado_.isEmpty()) {
    // The result is cached until SetNomeArquivo clears it. Where the path reads "saida/", the
    // folder is "saida" and the empty file part becomes "boleto", giving "saida/boleto".
    const QString nome = CaminhoSistema(nomeArquivo_);
    const int barra = int(nome.lastIndexOf(u'/'));
    const QString pasta = barra >= 0 ? nome.left(barra) : kv::pastaPrograma();
    QString arquivo = barra >= 0 ? nome.mid(barra + 1) : nome;
    if (arquivo.trimmed().isEmpty()) arquivo = QStringLiteral("boleto");
    nomeCalculado_ = QString(pasta + u'/' + arquivo).trimmed();
  }
  return nomeCalculado_;
}

void TKvBoletoFCClass::SetNomeArquivo(const QString& Valor) {
  nomeArquivo_ = Valor.trimmed();
  nomeCalculado_.clear();
}

void TKvBoletoFCClass::Imprimir() {
  if (!boleto_) throw EKvErro(QStringLiteral("Componente não está associado a KvBoleto"));
  if (boleto_->ListadeBoletos.isEmpty()) throw EKvErro(QStringLiteral("Lista de Boletos está vazia"));
}

void TKvBoletoFCClass::ImprimirStream(QIODevice* Stream) {
  if (!boleto_) throw EKvErro(QStringLiteral("Componente não está associado a KvBoleto"));
  if (!Stream) throw EKvErro(QStringLiteral("Stream não pode ser nulo"));
  if (boleto_->ListadeBoletos.isEmpty()) throw EKvErro(QStringLiteral("Lista de Boletos está vazia"));
}

namespace {

// The name with another extension.
QString comExtensaoBoleto(const QString& Nome, const QString& Extensao) {
  // A dot counts only after the last slash, so a folder's dot is left alone: "/dados.v2/lote" with
  // ".pdf" gives "/dados.v2/lote.pdf", and "/saida/lote.txt" gives "/saida/lote.pdf".
  const int barra = int(Nome.lastIndexOf(u'/'));
  const int ponto = int(Nome.lastIndexOf(u'.'));
  return (ponto > barra ? Nome.left(ponto) : Nome) + Extensao;
}

// Keeps the settings a file output changes and puts them back however it ends.
struct GuardaSaidaBoleto {
  TKvBoletoFCClass& fc;
  // The copies are taken by the member initialisers, so the guard must be created before the first
  // setting is changed.
  TKvBoletoFCFiltro filtro = fc.Filtro;
  bool preview = fc.MostrarPreview, setup = fc.MostrarSetup;
  QString impressora = fc.PrinterName;
  ~GuardaSaidaBoleto() {
    fc.Filtro = filtro;
    fc.MostrarPreview = preview;
    fc.MostrarSetup = setup;
    fc.PrinterName = impressora;
  }
};

}  // namespace

QString TKvBoletoFCClass::NomeArquivoPDFIndividual(int Indice, const QString& Base) const {
  // With the base "/saida/lote.pdf" and the document number "12/345", the name is
  // "/saida/lote_12345.pdf".
  const QString digitos = SoDigitos(boleto_->ListadeBoletos[Indice]->NumeroDocumento);
  if (Base.isEmpty()) return kv::pastaPrograma() + u'/' + digitos + QStringLiteral(".pdf");
  return comExtensaoBoleto(Base, QString()) + u'_' + digitos + QStringLiteral(".pdf");
}

void TKvBoletoFCClass::GerarPDF() {
  if (NomeArquivo().isEmpty()) throw EKvErro(QStringLiteral("NomeArquivo não especificado"));
  if (!boleto_) throw EKvErro(QStringLiteral("Componente não está associado a KvBoleto"));
  GuardaSaidaBoleto guarda{*this};
  // The name as the caller set it is kept, not the computed one, so a restored empty name still
  // follows the default rule.
  const QString nomeAntes = nomeArquivo_;
  Filtro = fiPDF;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  if (boleto_->ListadeBoletos.isEmpty()) throw EKvErro(QStringLiteral("Lista de Boletos está vazia"));
  const bool individual = indiceIndividual_ >= 0 && CalcularNomeArquivoPDFIndividual;
  if (individual)
    SetNomeArquivo(NomeArquivoPDFIndividual(indiceIndividual_, NomeArquivo()));
  else
    SetNomeArquivo(comExtensaoBoleto(NomeArquivo(), QStringLiteral(".pdf")));
  // Without this restore, a run over several titles would build each name on the one before:
  // "lote_1.pdf", then "lote_1_2.pdf". For a whole-list PDF the ".pdf" name stays set, and a
  // second call arrives at the same name.
  struct Volta {
    TKvBoletoFCClass& fc;
    bool individual;
    QString nome;
    ~Volta() {
      if (individual) fc.SetNomeArquivo(nome);
    }
  } volta{*this, individual, nomeAntes};
  Imprimir();
}

void TKvBoletoFCClass::GerarPDFIndividual(int Indice) {
  // The earlier index returns even when GerarPDF throws; a leftover index would limit later prints
  // to that one title.
  const int antes = indiceIndividual_;
  indiceIndividual_ = Indice;
  struct Volta {
    int& i;
    int v;
    ~Volta() { i = v; }
  } volta{indiceIndividual_, antes};
  GerarPDF();
}

void TKvBoletoFCClass::GerarPDFStream(QIODevice* Stream) {
  if (!boleto_) throw EKvErro(QStringLiteral("Componente não está associado a KvBoleto"));
  GuardaSaidaBoleto guarda{*this};
  Filtro = fiPDF;
  MostrarPreview = false;
  MostrarSetup = false;
  ImprimirStream(Stream);
}

void TKvBoletoFCClass::GerarPDFStreamIndividual(int Indice, QIODevice* Stream) {
  const int antes = indiceIndividual_;
  indiceIndividual_ = Indice;
  struct Volta {
    int& i;
    int v;
    ~Volta() { i = v; }
  } volta{indiceIndividual_, antes};
  GerarPDFStream(Stream);
}

void TKvBoletoFCClass::GerarHTML() {
  if (NomeArquivo().isEmpty()) throw EKvErro(QStringLiteral("NomeArquivo não especificado"));
  // The guard does not cover the file name, so the ".html" name stays set after the call.
  SetNomeArquivo(comExtensaoBoleto(NomeArquivo(), QStringLiteral(".html")));
  GuardaSaidaBoleto guarda{*this};
  Filtro = fiHTML;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  Imprimir();
}

void TKvBoletoFCClass::GerarJPG() {
  if (NomeArquivo().isEmpty()) throw EKvErro(QStringLiteral("NomeArquivo não especificado"));
  SetNomeArquivo(comExtensaoBoleto(NomeArquivo(), QStringLiteral(".jpg")));
  GuardaSaidaBoleto guarda{*this};
  Filtro = fiJPG;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  Imprimir();
}

QString TKvBoletoFCClass::MontarTituloPreview() const {
  if (!boleto_) return QString();
  const TKvCedente& c = boleto_->Cedente;
  return QStringLiteral("Boleto - ") + boleto_->Banco().Nome() + QStringLiteral(" Ag:") +
         ComDigitoSeHouver(c.Agencia(), c.AgenciaDigito) + QStringLiteral(" Conta:") +
         ComDigitoSeHouver(c.Conta(), c.ContaDigito);
}

QString TKvBoletoFCClass::ArquivoLogo(int NumeroBanco) {
  return DirLogo() + u'/' + InteiroComZeros(NumeroBanco, 3) + QStringLiteral(".bmp");
}

void TKvBoletoFCClass::CarregarLogo(QByteArray& Imagem, int NumeroBanco) {
  // A handler replaces the file lookup entirely: if it leaves the picture unfilled, the file is
  // still not tried.
  if (OnObterLogo) {
    OnObterLogo(Imagem, NumeroBanco);
    return;
  }
  QFile f(CaminhoSistema(ArquivoLogo(NumeroBanco)));
  if (f.open(QIODevice::ReadOnly)) Imagem = f.readAll();
}

QString TKvBoletoFCClass::AceiteToCodigoSimNao(const TKvTitulo& Titulo) const {
  return boleto_->Banco().BancoClass().AceiteToCodigoSimNao(Titulo);
}

}  // namespace kvboleto
