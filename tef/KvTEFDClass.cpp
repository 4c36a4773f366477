/*
 * Runs the file exchange between the till and a payment gateway: a request is written to a
 * temporary file, handed over under its final name, acknowledged by a status file and answered by
 * a response file. A payment passes through IniciarRequisicao, FinalizarRequisicao and
 * LerRespostaRequisicao in that order, and the answer is then registered, printed or undone. Req
 * and Resp are shared by these steps and cleared when a request starts, so values needed later
 * must be copied first. Approved payments are kept in the owner's RespostasPendentes and as
 * numbered copies on disk, which a later start confirms or cancels.
 */
#include "tef/KvTEFDClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cmath>

#include "platform/KvProcessos.h"
#include "tef/KvTEFD.h"

namespace {
// These tables are indexed directly by the enum value, without a bounds check. They must keep the
// order and length of their enums.
const char* const nomesEstadoReqTef[] = {"reqNenhum", "reqIniciando", "reqCriandoArquivo", "reqAguardandoResposta",
                                         "reqConferindoResposta", "reqFinalizada"};
const char* const nomesEstadoRespTef[] = {"respNenhum", "respAguardandoResposta", "respProcessando", "respConcluida"};
const char* const nomesMsgTef[] = {"opmOK", "opmYesNo", "opmExibirMsgOperador", "opmRemoverMsgOperador",
                                   "opmExibirMsgCliente", "opmRemoverMsgCliente", "opmDestaqueVia"};
const char* const nomesECFTef[] = {"opeAbreGerencial", "opeFechaGerencial", "opePulaLinhas", "opeSubTotalizaCupom",
                                   "opeFechaCupom", "opeFechaVinculado", "opeCancelaCupom", "opeImprimePagamentos"};
const char* const nomesInfoTef[] = {"ineSubTotal", "ineEstadoECF", "ineTotalAPagar"};

QString textoValorTef(Currency v) { return TextoValorTef(v); }
}  // namespace

QString NomeEstadoReqTef(TKvTEFDReqEstado e) { return QString::fromLatin1(nomesEstadoReqTef[e]); }
QString NomeEstadoRespTef(TKvTEFDRespEstado e) { return QString::fromLatin1(nomesEstadoRespTef[e]); }
QString NomeOperacaoMensagemTef(TKvTEFDOperacaoMensagem o) { return QString::fromLatin1(nomesMsgTef[o]); }
QString NomeOperacaoECFTef(TKvTEFDOperacaoECF o) { return QString::fromLatin1(nomesECFTef[o]); }
QString NomeInfoECFTef(TKvTEFDInfoECF o) { return QString::fromLatin1(nomesInfoTef[o]); }

// An empty name means that the client does not use this file and is skipped, so callers can pass a
// whole list of names unchecked. A file that is already absent is no error.
void ApagarArquivoTef(const QString& Nome) {
  if (Nome.isEmpty()) return;
  // Only a removal that failed counts: the gateway may write the next file of the
  // same name right after this one was removed.
  if (!QFile::remove(Nome) && QFileInfo::exists(Nome)) throw EKvTEFArquivo(QStringLiteral("Erro ao apagar o arquivo:\r\n") + Nome);
}

// The pair is added to Marcadas only after the mark has reached the disk, so
// DesmarcaEntreguesAoCaixa rewrites just the files that really carry it. Marcadas keeps a plain
// pointer to Copia, which must therefore outlive the list.
bool MarcaEntregueAoCaixa(const QString& Arq, TKvTEFDResp& Copia, CopiasMarcadasTef& Marcadas, QString& Erro) {
  try {
    Copia.DefineEntregueAoCaixa(true);
    Copia.Conteudo.GravarArquivo(Arq, true);
  } catch (const std::exception& e) {
    Erro = QString::fromUtf8(e.what());
    return false;
  }
  Marcadas.append({Arq, &Copia});
  return true;
}

void DesmarcaEntreguesAoCaixa(const CopiasMarcadasTef& Marcadas) {
  for (const auto& [arq, copia] : Marcadas) {
    // Each copy has its own try, so one file that cannot be rewritten does not keep the others
    // marked.
    try {
      copia->DefineEntregueAoCaixa(false);
      copia->Conteudo.GravarArquivo(arq, true);
    } catch (...) {
    }
  }
}

// ---------------------------------------------------------------- request

void TKvTEFDReq::Clear() {
  Conteudo.Clear();
  Cabecalho.clear();
  IdRequisicao = 0;
  DataHoraComprovante = {};
  // This default lives only in the member; field 6 reaches the request file only when
  // DefineTipoPessoa is called.
  TipoPessoa = QLatin1Char('F');
}
// The setters write straight into Conteudo under the field's number, so the amount goes to
// 003-000. The header is also kept as a member, because a non-empty Cabecalho is what
// VerificarRequisicaoIniciada takes as an open request.
void TKvTEFDReq::DefineCabecalho(const QString& v) {
  Cabecalho = v;
  Conteudo.GravaInformacao(0, 0, v);
}
void TKvTEFDReq::DefineIdRequisicao(int v) {
  IdRequisicao = v;
  Conteudo.GravaInformacao(1, 0, kvtef::InteiroParaTexto(v));
}
// Only the digits are sent: "12-345/A" becomes "12345", and a text without digits gives an empty
// field.
void TKvTEFDReq::DefineDocumentoVinculado(const QString& v) {
  QString d;
  for (QChar c : v)
    if (c.isDigit()) d += c;
  Conteudo.GravaInformacao(2, 0, d);
}
void TKvTEFDReq::DefineValor(Currency v) { Conteudo.GravaInformacao(3, 0, kvtef::MoedaParaTexto(v)); }
void TKvTEFDReq::DefineMoeda(int v) { Conteudo.GravaInformacao(4, 0, QString::number(v)); }
void TKvTEFDReq::DefineCMC7(const QString& v) { Conteudo.GravaInformacao(5, 0, v); }
void TKvTEFDReq::DefineTipoPessoa(QChar v) {
  TipoPessoa = v;
  Conteudo.GravaInformacao(6, 0, QString(v));
}
void TKvTEFDReq::DefineDocumentoPessoa(const QString& v) { Conteudo.GravaInformacao(7, 0, v); }
void TKvTEFDReq::DefineDataCheque(const QDate& v) { Conteudo.GravaInformacao(8, 0, kvtef::DataParaTexto(v)); }
void TKvTEFDReq::DefineBanco(const QString& v) { Conteudo.GravaInformacao(33, 0, v); }
void TKvTEFDReq::DefineAgencia(const QString& v) { Conteudo.GravaInformacao(34, 0, v); }
void TKvTEFDReq::DefineAgenciaDigito(const QString& v) { Conteudo.GravaInformacao(35, 0, v); }
void TKvTEFDReq::DefineConta(const QString& v) { Conteudo.GravaInformacao(36, 0, v); }
void TKvTEFDReq::DefineContaDigito(const QString& v) { Conteudo.GravaInformacao(37, 0, v); }
void TKvTEFDReq::DefineNumeroCheque(const QString& v) { Conteudo.GravaInformacao(38, 0, v); }
void TKvTEFDReq::DefineChequeDigito(const QString& v) { Conteudo.GravaInformacao(39, 0, v); }
void TKvTEFDReq::DefineRede(const QString& v) { Conteudo.GravaInformacao(10, 0, v); }
void TKvTEFDReq::DefineNSU(const QString& v) { Conteudo.GravaInformacao(12, 0, v.trimmed()); }
void TKvTEFDReq::DefineCodigoAutorizacao(const QString& v) { Conteudo.GravaInformacao(13, 0, v.trimmed()); }
// One moment is split over two fields, the date in 22 and the time in 23;
// TKvTEFDRespTXT::LerConteudo joins the same pair again.
void TKvTEFDReq::DefineDataHoraComprovante(const QDateTime& v) {
  DataHoraComprovante = v;
  Conteudo.GravaInformacao(22, 0, kvtef::DataParaTexto(v.date()));
  Conteudo.GravaInformacao(23, 0, kvtef::HoraParaTexto(v.time()));
}
void TKvTEFDReq::DefineFinalizacao(const QString& v) { Conteudo.GravaInformacao(27, 0, v); }

// ---------------------------------------------------------------- responses

void TKvTEFDResp::Assign(const TKvTEFResp& Origem) {
  TKvTEFResp::Assign(Origem);
  // The source may be a plain TKvTEFResp, which has no TipoGP; the current value then stays.
  if (auto* o = dynamic_cast<const TKvTEFDResp*>(&Origem)) TipoGP = o->TipoGP;
}

void TKvTEFDResp::LerCampoExtra(const TKvTEFLinha& Linha) {
  // Fields 899-002 and 899-003 are the till's own, written by DefineIndiceECF and
  // DefineOrdemPagamento. Reading them here brings the payment index and order back from a copy
  // saved on disk.
  if (Linha.Identificacao == 899 && Linha.Sequencia == 2) {
    IndiceECF = Linha.Informacao;
    return;
  }
  if (Linha.Identificacao == 899 && Linha.Sequencia == 3) {
    OrdemPagamento = CampoInteiro32(Linha);
    return;
  }
  TKvTEFResp::LerCampoExtra(Linha);
}

void TKvTEFDResp::Limpar() {
  TKvTEFResp::Limpar();
  OrdemPagamento = 0;
  IndiceECF.clear();
}

void TKvTEFDResp::DefineIndiceECF(const QString& v) {
  IndiceECF = v;
  Conteudo.GravaInformacao(899, 2, v);
}

void TKvTEFDResp::DefineOrdemPagamento(int v) {
  OrdemPagamento = v;
  Conteudo.GravaInformacao(899, 3, kvtef::InteiroParaTexto(v));
}

// Each response class overrides this to keep its own type. A copy made as the base class would
// lose the overridden TransacaoAprovada and fail the dynamic_cast tests in this code that look for
// TKvTEFDRespTXT.
std::unique_ptr<TKvTEFDResp> TKvTEFDResp::Copia() const {
  auto r = std::make_unique<TKvTEFDResp>();
  r->Assign(*this);
  return r;
}

std::unique_ptr<TKvTEFDResp> TKvTEFDRespTXT::Copia() const {
  auto r = std::make_unique<TKvTEFDRespTXT>();
  r->Assign(*this);
  return r;
}

// The status is compared as a number, so "0", "00" and "000" all approve, as does "P1" in either
// case. An empty or other non-numeric status does not, and a refusal recorded at the till
// overrides whatever the gateway said.
bool TKvTEFDRespTXT::TransacaoAprovada() const {
  const QString s = Status.trimmed();
  bool ok = false;
  const int n = s.toInt(&ok);
  return !Recusada() && ((ok && n == 0) || s.toUpper() == QLatin1String("P1"));
}

// Works in two passes: the loop stores single fields in whatever order the lines come, and the
// code after it builds what depends on several fields, such as receipts, installments and the kind
// of operation. A field given twice keeps its last value.
void TKvTEFDRespTXT::LerConteudo() {
  using namespace kvtef;
  DataHoraComprovante = {};
  ComprovanteVia1.clear();
  ComprovanteVia2.clear();
  bool temParcelas = false;
  QDate dataComprovante;
  QTime horaComprovante;
  for (const QString& texto : Conteudo.Linhas()) {
    TKvTEFLinha l;
    l.DefineLinha(texto);
    const QString& v = l.Informacao;
    switch (l.Identificacao) {
      case 0: Cabecalho = v; break;
      case 1: IdRequisicao = CampoInteiro32(l); break;
      case 2: DocumentoVinculado = v; break;
      case 3: Valor = CampoMoeda(l); break;
      case 4: Moeda = CampoInteiro32(l); break;
      case 5: CMC7 = v; break;
      // An empty field becomes a blank, which avoids indexing an empty string; CNCAtual takes the
      // blank as "not given" and leaves the field out.
      case 6: TipoPessoa = v.isEmpty() ? QLatin1Char(' ') : v[0]; break;
      case 7: DocumentoPessoa = v; break;
      case 8: DataCheque = TextoParaData(v); break;
      case 9: Status = v; break;
      case 10:
        if (l.Sequencia == 0) Rede = v;
        else if (l.Sequencia == 4) NumeroCartao = v;
        else if (l.Sequencia == 5) NFCeSAT.UltimosDigitos = v;
        break;
      case 11: TipoTransacao = CampoInteiro32(l); break;
      case 12: NSU = v; break;
      case 13: CodigoAutorizacao = v; break;
      case 14:
        Lote = CampoInteiro(l);
        break;
      case 15: DataHoraHost = TextoParaMomentoCurto(v); break;
      case 16: DataHoraLocal = TextoParaMomentoCurto(v); break;
      case 17: {
        TipoParcelamento = CampoInteiro32(l);
        // Values 0 and 1 are swapped round into 2 and 1, and any other value gives 0. Transaction
        // type 40 overrides the result after the loop.
        ModalidadeParcelamento = TipoParcelamento == 0 ? 2 : TipoParcelamento == 1 ? 1 : 0;
        break;
      }
      // The maximum is passed because this count drives the loop that builds Parcelas below.
      case 18: QuantidadeParcelas = CampoContagem(l, MaximoParcelasTef); break;
      case 19: temParcelas = true; break;
      // Installment amounts and numbers, like the receipt lines, are read by index after the loop,
      // once their counts are known.
      case 20: case 21: case 29: break;
      case 22: dataComprovante = TextoParaData(v); break;
      case 23: horaComprovante = TextoParaHora(v); break;
      case 24: DataPreDatado = TextoParaData(v); break;
      case 25: NSUCancelado = v; break;
      case 26: DataHoraCancelada = TextoParaMomentoCurto(v); break;
      case 27: Finalizacao = v; break;
      // The receipt's line count drives the reading of its lines: never beyond
      // the lines the answer holds, nor below 0 (the answer is then refused).
      case 28: QuantidadeLinhas = CampoContagem(l, LimiteDeLinhas()); break;
      case 30: TextoOperador = v; break;
      case 31: TextoCliente = v; break;
      case 32: Autenticacao = v; break;
      case 33: Banco = v; break;
      case 34: Agencia = v; break;
      case 35: AgenciaDigito = v; break;
      case 36: Conta = v; break;
      case 37: ContaDigito = v; break;
      case 38: NumeroCheque = v; break;
      case 39: ChequeDigito = v; break;
      case 40: Administradora = v; break;
      case 131: CodigoInstituicao = v; break;
      case 132: NomeBandeira = v; break;
      case 136: NumeroCartao = v; break;
      case 300:
        if (l.Sequencia == 1) NFCeSAT.ValidadeCartao = v;
        else if (l.Sequencia == 2) NFCeSAT.NomePortador = v;
        break;
      case 600: NFCeSAT.CNPJCredenciadora = v; break;
      case 601: NFCeSAT.Bandeira = v; break;
      case 602: NFCeSAT.AutorizacaoCartao = v; break;
      case 603: NFCeSAT.CodigoCredenciadora = v; break;
      case 999: RegistroFinal = v; break;
      default: LerCampoExtra(l); break;
    }
  }
  // The date decides: a time without a date leaves DataHoraComprovante invalid, as it was reset at
  // the start.
  if (dataComprovante.isValid()) DataHoraComprovante = QDateTime(dataComprovante, horaComprovante);
  // Takes off at most one quote at each end, so quotes inside a receipt line are kept.
  auto semAspas = [](QString t) {
    if (t.startsWith(QLatin1Char('"'))) t.remove(0, 1);
    if (t.endsWith(QLatin1Char('"'))) t.chop(1);
    return t;
  };
  if (QuantidadeLinhas > 0) {
    for (int i = 1; i <= QuantidadeLinhas; ++i) ComprovanteVia1 << semAspas(Conteudo.LeInformacao(29, i));
    for (int i = QuantidadeLinhas + 1; i < 1000; ++i) {
      const QString t = semAspas(Conteudo.LeInformacao(29, i).trimmed());
      if (t.isEmpty()) break;
      ComprovanteVia2 << t;
    }
    if (ComprovanteVia2.isEmpty()) ComprovanteVia2 = ComprovanteVia1;
  }
  // An answer with receipt lines is one that must be settled; ImprimirRelatorio uses this to
  // choose whether a CNF or an NCN is sent after printing.
  Confirmar = QuantidadeLinhas > 0;
  Aprovada = Status == QLatin1String("0");
  Parcelas.clear();
  // The list stays empty when no field 19 came, even if field 18 announced a count.
  if (temParcelas)
    for (int i = 1; i <= QuantidadeParcelas; ++i)
      Parcelas.push_back({TextoParaData(Conteudo.LeInformacao(19, i)), CampoMoeda(Conteudo.LeInformacao(20, i), 20, i),
                          Conteudo.LeInformacao(21, i)});
  // The remaining values follow from the transaction type. Type 21, for example, is debit with
  // FormaOperacao 3 and takes its date from field 24, while type 11 is credit with FormaOperacao
  // 2. A type outside these lists is neither debit nor credit and keeps FormaOperacao 0.
  const int t = TipoTransacao;
  Debito = (t >= 20 && t <= 25) || t == 40;
  Credito = t >= 10 && t <= 12;
  FormaOperacao = 0;
  if (t == 10 || t == 20 || t == 23) FormaOperacao = 1;
  else if (t == 11 || t == 12 || t == 22) FormaOperacao = 2;
  else if (t == 21 || t == 24 || t == 25) {
    FormaOperacao = 3;
    DataPreDatado = TextoParaData(Conteudo.LeInformacao(24, 0));
  } else if (t == 40) {
    FormaOperacao = 2;
    ModalidadeParcelamento = 1;
  }
}

// ---------------------------------------------------------------- client

TKvTEFDClass::TKvTEFDClass(TKvTEFD* Dono, TKvTEFDTipo Tipo_, const QString& Nome)
    : Name(Nome), Tipo(Tipo_), Resp(std::make_unique<TKvTEFDResp>()), dono_(Dono) {
  // The other methods use dono_ without testing it, so a missing owner is refused here.
  if (!Dono) throw EKvTEFDErro(QStringLiteral("TKvTEFDClass deve ser criado por TKvTEFD"));
  // Numbering starts from the seconds since midnight instead of 0, so a restarted till does not
  // begin again with the same identifiers. Created at 01:00:05 this is 3605, and the first
  // automatically numbered request gets 3606.
  UltimoID = QTime::currentTime().msecsSinceStartOfDay() / 1000;
  Resp->TipoGP = Tipo;
}

TKvTEFDClass::~TKvTEFDClass() = default;

TKvTEFDClassTXT::TKvTEFDClassTXT(TKvTEFD* Dono, TKvTEFDTipo Tipo_, const QString& Nome)
    : TKvTEFDClass(Dono, Tipo_, Nome) {
  // The mark has to come first, because CriarResposta tests EhTXT to choose the response class.
  // During construction the call cannot reach an override in a derived class, so a subclass with
  // its own response type must set Resp in its own constructor.
  marcaTXT();
  Resp = CriarResposta();
}

std::unique_ptr<TKvTEFDResp> TKvTEFDClass::CriarResposta() const {
  std::unique_ptr<TKvTEFDResp> r;
  if (EhTXT()) r = std::make_unique<TKvTEFDRespTXT>();
  else r = std::make_unique<TKvTEFDResp>();
  r->TipoGP = Tipo;
  return r;
}

// The owner's callback sees the text first and can set tratado to keep it out of the file. Without
// a file name, or when the file cannot be opened, the line is dropped without an error, so logging
// does not stop a transaction.
void TKvTEFDClass::RegistrarLog(const QString& Texto, bool Traduzir) {
  QString t = Texto;
  if (Traduzir) t = kvtef::Escapa(Texto.toLatin1());
  bool tratado = false;
  if (dono_->OnGravarLog) dono_->OnGravarLog(dono_->GP(), t, tratado);
  if (tratado || ArqLOG.isEmpty()) return;
  QFile f(ArqLOG);
  if (!f.open(QIODevice::Append)) return;
  // Access is limited to the file's owner: with LogDebug on, whole requests and answers are
  // written here.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write((QStringLiteral("-- ") + dono_->Agora().toString(QStringLiteral("dd/MM HH:mm:ss:zzz")) +
           QStringLiteral(" - ") + t + QStringLiteral("\r\n"))
              .toUtf8());
}

void TKvTEFDClass::VerificarInicializado() {
  if (!inicializado_)
    throw EKvTEFDGPNaoInicializado(QStringLiteral("Gerenciador Padrão: ") + Name + QStringLiteral(" não foi inicializado"));
}

bool TKvTEFDClass::EhPagamento(const QString& Cabecalho) {
  return Cabecalho == QLatin1String("CRT") || Cabecalho == QLatin1String("CHQ");
}

void TKvTEFDClass::VerificarRequisicaoIniciada() {
  if (Req.Cabecalho.isEmpty()) throw EKvTEFDErro(QStringLiteral("Nenhuma Requisição Iniciada"));
}

void TKvTEFDClass::IniciarRequisicao(const QString& Cabecalho, int ID) {
  // The flag is set only while a status or response file is awaited, so this refuses a request
  // started from inside the OnAguardaResp callback.
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  RegistrarLog(Name + QStringLiteral(" IniciarRequisicao: ") + Cabecalho);
  VerificarInicializado();
  // With several cards, the earlier payments are confirmed before a new one starts. This sends CNF
  // requests through this same method and overwrites Req and Resp, so it must run before they are
  // prepared below; CNF is no payment header, so it goes no deeper.
  if (EhPagamento(Cabecalho) && dono_->MultiplosCartoes()) ConfirmarTransacoesAnteriores();
  // VerificarAtivo sends an ATV request itself, so ATV must be left out or the two would call each
  // other without end.
  if (Cabecalho != QLatin1String("ATV")) VerificarAtivo();
  dono_->DefineEstadoReq(reqIniciando);
  Req.Clear();
  Resp->Limpar();
  // Files left by an earlier exchange must go first, or an old status or answer would be found at
  // once by the waits that follow.
  for (const QString& a : {ArqTemp, ArqReq, ArqResp, ArqSTS}) ApagarArquivoTef(a);
  // Without an identifier the next number is used; a given one also becomes the base for the
  // following requests. After 50 is passed, the next automatic one is 51.
  if (ID <= 0) ++UltimoID;
  else UltimoID = ID;
  Req.DefineCabecalho(Cabecalho);
  Req.DefineIdRequisicao(UltimoID);
  Req.Conteudo.GravarArquivo(ArqTemp);
}

// One turn of a wait: a pause, then the callback, which may ask to stop. Segundos is the time left
// while waiting for a status, but the time elapsed while waiting for an answer. The caller checks
// for the file itself.
bool TKvTEFDClass::esperaUmPasso(const QString& Arquivo, int Segundos) {
  dono_->Pausa(dono_->EsperaSleep());
  bool interromper = false;
  if (dono_->OnAguardaResp) dono_->OnAguardaResp(Arquivo, Segundos, interromper);
  return interromper;
}

void TKvTEFDClass::fimDaEspera(const QString& Arquivo) {
  // Cleared before the callback, so the client is free again even if the callback throws. The
  // value -1 tells the callback that the wait is over, and its request to interrupt is ignored.
  RequisicaoEmAndamento = false;
  bool interromper = false;
  if (dono_->OnAguardaResp) dono_->OnAguardaResp(Arquivo, -1, interromper);
}

void TKvTEFDClass::FinalizarRequisicao() {
  VerificarRequisicaoIniciada();
  const QString cab = Req.Cabecalho;
  dono_->DefineEstadoReq(reqCriandoArquivo);
  // The callback runs before the end mark 999-999 is written, so it can still add fields to the
  // request.
  if (dono_->OnAntesFinalizarRequisicao) dono_->OnAntesFinalizarRequisicao(Req);
  RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + QStringLiteral(", Fechando arquivo: ") + ArqTemp);
  Req.GravaInformacao(999, 999, QStringLiteral("0"));
  Req.Conteudo.GravarArquivo(ArqTemp, true);
  if (LogDebug) RegistrarLog(Req.Conteudo.Texto());
  RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + QStringLiteral(", Renomeando: ") + ArqTemp +
               QStringLiteral(" para: ") + ArqReq);
  // The request gets the name the gateway looks for only now that its content is complete, so a
  // half-written file is not picked up.
  EntregaArquivoTef(ArqTemp, ArqReq);
  dono_->DefineEstadoReq(reqAguardandoResposta);
  // The limit applies to the acknowledgement only; the later wait for the answer has none, since
  // the customer may still be at the card reader.
  const QDateTime limite = dono_->Agora().addSecs(EsperaSTS);
  RequisicaoEmAndamento = true;
  RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + QStringLiteral(", Aguardando: ") + ArqSTS);
  bool recebido = false;
  try {
    // The pause comes before the first look at the file. The loop ends when the status arrives,
    // the callback interrupts, or the clock has passed the limit.
    for (;;) {
      const int restam = int(dono_->Agora().secsTo(limite));
      const bool interrompido = esperaUmPasso(ArqSTS, restam);
      recebido = QFileInfo::exists(ArqSTS);
      if (recebido || interrompido || dono_->Agora() > limite) break;
    }
  } catch (...) {
    fimDaEspera(ArqSTS);
    throw;
  }
  RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + QStringLiteral(", Fim da Espera de: ") + ArqSTS +
               (recebido ? QStringLiteral(" Recebido") : QStringLiteral(" Não recebido")));
  fimDaEspera(ArqSTS);
  // The disk is asked again instead of using recebido, so a status that arrived just after an
  // interruption or the time limit still counts.
  if (!QFileInfo::exists(ArqSTS)) {
    // A request nobody took is withdrawn: a manager started later must not answer
    // it in place of the one that follows.
    ApagarArquivoTef(ArqReq);
    throw EKvTEFDGPNaoResponde(QStringLiteral("O gerenciador padrão %1 não está ativo !").arg(Name));
  }
  dono_->DefineEstadoReq(reqConferindoResposta);
  RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + QStringLiteral(", Verificando conteudo de: ") +
               ArqSTS);
  // The status goes into Resp so that ConfereResposta can compare it with Req;
  // LerRespostaRequisicao clears it before reading the real answer.
  Resp->LerArquivo(ArqSTS);
  ApagarArquivoTef(ArqTemp);
  ApagarArquivoTef(ArqSTS);
  // A status that gives a field twice, or holds anything after its end mark, is
  // no sound acknowledgement either, whatever its last value of the key says.
  const QStringList irregular = Resp->Conteudo.Irregularidades();
  if (!irregular.isEmpty() || !ConfereResposta()) {
    QString motivo;
    for (const QString& i : irregular) motivo += QStringLiteral("\r\nStatus do TEF recusado: ") + i;
    if (!motivo.isEmpty()) RegistrarLog(Name + QStringLiteral(" FinalizarRequisicao: ") + cab + motivo);
    ApagarArquivoTef(ArqResp);
    // An empty Req closes the request, so no later step can go on to read or print an answer for
    // it.
    Req.Clear();
    Resp->Limpar();
    throw EKvTEFDSTSInvalido(QStringLiteral("Falha na comunicação com o Gereciador Padrão: ") + Name + motivo);
  }
  dono_->DefineEstadoReq(reqFinalizada);
}

// Only exchange-file answers are checked; other response types pass as they are. The header and
// identifier must repeat those of the request and the end mark must be present, so a late answer
// to request 3605 is not taken for that of 3606.
bool TKvTEFDClass::ConfereResposta() {
  if (!dynamic_cast<TKvTEFDRespTXT*>(Resp.get())) return true;
  return Resp->Cabecalho == Req.Cabecalho && Resp->IdRequisicao == Req.IdRequisicao && !Resp->RegistroFinal.isEmpty();
}

void TKvTEFDClass::LerRespostaRequisicao() {
  VerificarRequisicaoIniciada();
  Resp->Limpar();
  const QString cab = Req.Cabecalho;
  if (cab != QLatin1String("CNF") && cab != QLatin1String("ATV") && dono_->TecladoBloqueado())
    dono_->BloquearMouseTeclado(false);
  dono_->DefineEstadoResp(respAguardandoResposta);
  try {
    bool interromper = false;
    // An answer that does not belong to this request is logged and deleted, and the wait starts
    // over with its count of seconds at zero. Only the callback can end the wait without an
    // answer.
    for (;;) {
      const QDateTime inicio = dono_->Agora();
      RequisicaoEmAndamento = true;
      RegistrarLog(Name + QStringLiteral(" LerRespostaRequisicao: ") + cab + QStringLiteral(", Aguardando: ") + ArqResp);
      bool recebido = false;
      try {
        for (;;) {
          interromper = esperaUmPasso(ArqResp, int(inicio.secsTo(dono_->Agora())));
          recebido = QFileInfo::exists(ArqResp);
          if (recebido || interromper) break;
        }
      } catch (...) {
        fimDaEspera(ArqResp);
        throw;
      }
      RegistrarLog(Name + QStringLiteral(" LerRespostaRequisicao: ") + cab + QStringLiteral(", Fim da Espera de: ") +
                   ArqResp + (recebido ? QStringLiteral(" Recebido") : QStringLiteral(" Não recebido")));
      fimDaEspera(ArqResp);
      RegistrarLog(Name + QStringLiteral(" LerRespostaRequisicao: ") + cab +
                   QStringLiteral(", Verificando conteudo de: ") + ArqResp);
      Resp->LerArquivo(ArqResp);
      if (ConfereResposta()) {
        if (LogDebug) RegistrarLog(Resp->Conteudo.Texto());
        break;
      }
      RegistrarLog(Name + QStringLiteral(" LerRespostaRequisicao: ") + cab +
                   QStringLiteral(", Arquivo inválido desprezado: \"") + ArqResp + QStringLiteral("\"\r\n") +
                   Resp->Conteudo.Texto());
      Resp->Limpar();
      ApagarArquivoTef(ArqResp);
      // The interruption is looked at after the file has been read, so a valid answer that arrived
      // in the same step is still accepted.
      if (interromper) throw EKvTEFArquivo(QStringLiteral("Arquivo: %1 não encontrado").arg(ArqResp));
    }
  } catch (...) {
    Resp->TipoGP = Tipo;
    dono_->DefineEstadoResp(respNenhum);
    // This removal reports no failure, unlike ApagarArquivoTef, so the exception being passed on
    // is not replaced by another.
    QFile::remove(ArqReq);
    throw;
  }
  Resp->TipoGP = Tipo;
  dono_->DefineEstadoResp(respNenhum);
  // Only the request is removed. The answer stays on disk until the transaction is dealt with, and
  // a later start finds it in CancelarTransacoesPendentesClass if the till stops before that.
  ApagarArquivoTef(ArqReq);
}

// Closes the request by clearing Req. Approved payments pass false: their answer file is kept, its
// name is held in ArqRespGP, and ConfirmarTransacoesAnteriores removes it once the confirmation
// has gone out.
void TKvTEFDClass::FinalizarResposta(bool ApagarArqResp) {
  dono_->DefineEstadoResp(respConcluida);
  RegistrarLog(Name + QStringLiteral(" FinalizarResposta: ") + Req.Cabecalho);
  if (ApagarArqResp) ApagarArquivoTef(ArqResp);
  Req.Clear();
  Resp->Limpar();
}

// The name of the client is part of the pattern, so each client sees only its own copies. They
// come sorted by name, which the three-digit numbering makes the order of their numbers.
QStringList TKvTEFDClass::CopiasPendentes() const {
  QDir d(dono_->PathBackup());
  QStringList r;
  for (const QString& n : d.entryList({QStringLiteral("Kv_") + Name + QStringLiteral("_*.tef")}, QDir::Files, QDir::Name))
    r << d.filePath(n);
  return r;
}

QString TKvTEFDClass::CopiarResposta() {
  const QString pasta = dono_->PathBackup();
  QString nome;
  // The first free number is taken, so gaps are filled again: with 001 and 003 present the new
  // copy is 002.
  for (int i = 1; i < 1000; ++i) {
    nome = pasta + QStringLiteral("/Kv_") + Name + QLatin1Char('_') + QString::number(i).rightJustified(3, QLatin1Char('0')) +
           QStringLiteral(".tef");
    if (!QFileInfo::exists(nome)) break;
  }
  RegistrarLog(Name + QStringLiteral(" CopiarResposta: ") + Resp->Cabecalho + QStringLiteral(" - ") +
               QString::number(Resp->IdRequisicao) + QStringLiteral(" Arq: ") + nome);
  Resp->Conteudo.GravarArquivo(nome, true);
  // The name is remembered so that later steps can rewrite the copy with its new state or remove
  // it.
  Resp->ArqCopia = nome.trimmed();
  return nome;
}

// Has three outcomes: a refusal shows its reason, an answer without receipt lines shows at most
// the operator's text, and one with receipt lines is printed and reported to the callback. The
// first two leave the pending list alone.
void TKvTEFDClass::ProcessarResposta() {
  VerificarRequisicaoIniciada();
  RegistrarLog(Name + QStringLiteral(" ProcessarResposta: ") + Req.Cabecalho);
  dono_->DefineEstadoResp(respProcessando);
  // An answer refused for a field that could not be read: its reason, and no receipt.
  if (const QString recusa = Resp->TextoRecusa(); !recusa.isEmpty()) {
    RegistrarLog(Name + QStringLiteral(" ") + recusa);
    dono_->DoExibeMsg(opmOK, recusa);
    return;
  }
  if (Resp->QuantidadeLinhas <= 0) {
    if (!Resp->TextoOperador.trimmed().isEmpty()) dono_->DoExibeMsg(opmOK, Resp->TextoOperador);
    return;
  }
  // The list is emptied on every way out from here, including when ImprimirRelatorio throws.
  struct Esvazia {
    TKvTEFD& d;
    ~Esvazia() { d.RespostasPendentes.clear(); }
  } esvazia{*dono_};
  // The callback below needs this copy: the CNF or NCN sent while printing clears Resp.
  dono_->RespostasPendentes.push_back(Resp->Copia());
  ImprimirRelatorio();
  if (dono_->OnDepoisConfirmarTransacoes) dono_->OnDepoisConfirmarTransacoes(dono_->RespostasPendentes);
}

void TKvTEFDClass::ImprimirRelatorio() {
  VerificarRequisicaoIniciada();
  if (Resp->QuantidadeLinhas <= 0) return;
  RegistrarLog(Name + QStringLiteral(" ImprimirRelatorio: ") + Req.Cabecalho);
  // The copy is saved before anything is printed, so a till that stops in the middle finds the
  // transaction at its next start.
  if (GuardarCopia) CopiarResposta();
  bool impresso = false;
  dono_->BloquearMouseTeclado(true);
  while (!impresso) {
    bool mostrou = false;
    QDateTime inicio;
    try {
      // The report can only be opened while the ECF is free, state L. An open linked document or
      // report is closed and an open coupon cancelled; the state is then read again, and anything
      // but L counts as a printing failure.
      QChar e = dono_->EstadoECF();
      if (e != QLatin1Char('L')) {
        if (e == QLatin1Char('C')) dono_->ComandarECF(opeFechaVinculado);
        else if (e == QLatin1Char('G') || e == QLatin1Char('R')) dono_->ComandarECF(opeFechaGerencial);
        else if (e == QLatin1Char('N') || e == QLatin1Char('P') || e == QLatin1Char('V')) dono_->ComandarECF(opeCancelaCupom);
        if (dono_->EstadoECF() != QLatin1Char('L')) throw EKvTEFDECF(QStringLiteral("ECF não está LIVRE"));
      }
      inicio = dono_->Agora();
      if (!Resp->TextoOperador.trimmed().isEmpty()) {
        dono_->DoExibeMsg(opmExibirMsgOperador, Resp->TextoOperador);
        mostrou = true;
      }
      if (!Resp->TextoCliente.trimmed().isEmpty()) {
        dono_->DoExibeMsg(opmExibirMsgCliente, Resp->TextoCliente);
        mostrou = true;
      }
      bool aberto = false;
      for (int via = 1; via <= NumVias(); ++via) {
        const QStringList& linhas = via == 1 ? Resp->ComprovanteVia1 : Resp->ComprovanteVia2;
        // A receipt without lines is skipped, and the report is opened only for the first one that
        // has lines. With both present, the second follows after a paper feed and a request to
        // tear off the first.
        if (linhas.isEmpty()) continue;
        if (!aberto) {
          dono_->ComandarECF(opeAbreGerencial);
          aberto = true;
        } else {
          dono_->ComandarECF(opePulaLinhas);
          dono_->DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
        }
        dono_->ECFImprimeVia(trGerencial, via, linhas);
      }
      if (aberto) dono_->ComandarECF(opeFechaGerencial);
      impresso = true;
      if (mostrou) {
        while (inicio.secsTo(dono_->Agora()) < 5) dono_->Pausa(dono_->EsperaSleep());
        dono_->DoExibeMsg(opmRemoverMsgOperador, {});
        dono_->DoExibeMsg(opmRemoverMsgCliente, {});
      }
    } catch (const EKvTEFDECF&) {
      impresso = false;
      if (mostrou) {
        dono_->DoExibeMsg(opmRemoverMsgOperador, {});
        dono_->DoExibeMsg(opmRemoverMsgCliente, {});
      }
    }
    if (!impresso &&
        dono_->DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) != RespostaSimTef)
      break;
  }
  // The name is taken before settling, because CNFAtual and NCNAtual start a new request that
  // clears Resp. The transaction is confirmed if the receipt was printed and undone if not;
  // without a saved copy nothing is sent from here.
  const QString copia = Resp->ArqCopia;
  if (!copia.isEmpty() && QFileInfo::exists(copia)) {
    try {
      if (Resp->Confirmar) {
        if (impresso) CNFAtual();
        else NCNAtual();
      }
    } catch (...) {
    }
    QFile::remove(copia);
  }
  dono_->BloquearMouseTeclado(false);
  if (!impresso) throw EKvTEFDECF(QStringLiteral("Impressão de Relatório Falhou"));
}

// Checks a payment before any request file is written, so a refused amount leaves no trace at the
// gateway. It also refreshes SaldoAPagar, which the later steps of the payment rely on.
void TKvTEFDClass::VerificarTransacaoPagamento(Currency Valor) {
  if (CentavosTef(Valor) <= 0) throw EKvTEFDErro(QStringLiteral("Valor inválido"));
  const QChar e = dono_->EstadoECF();
  if (e != QLatin1Char('N') && e != QLatin1Char('P') && e != QLatin1Char('V'))
    throw EKvTEFDErro(QStringLiteral("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));
  auto& pend = dono_->RespostasPendentes;
  // Amounts are subtracted and compared as whole cents, which keeps rounding differences out of
  // the limits below.
  pend.SaldoAPagar = MoedaDeCentavosTef(CentavosTef(dono_->InfoECFAsDouble(ineSubTotal)) -
                                        CentavosTef(dono_->InfoECFAsDouble(ineTotalAPagar, Currency())));
  const qint64 valor = CentavosTef(Valor), saldo = CentavosTef(pend.SaldoRestante());
  const qint64 troco = CentavosTef(dono_->TrocoMaximo);
  // With a balance of 100.00 and a TrocoMaximo of 50.00, 150.00 is accepted and 150.01 refused.
  // With no change allowed, the limit is the balance itself.
  if (troco > 0) {
    if (valor > saldo + troco)
      throw EKvTEFDErro(QStringLiteral("Operação TEF permite Troco Máximo de R$ ") + textoValorTef(dono_->TrocoMaximo));
  } else if (valor > saldo) {
    throw EKvTEFDErro(QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
  }
  const int n = dono_->NumeroMaximoCartoes();
  if (dono_->MultiplosCartoes() && n > 0) {
    const int qtd = int(pend.size());
    if (qtd >= n)
      throw EKvTEFDErro(QStringLiteral("Multiplos Cartões Limitado a %1 operações.").arg(n));
    // The last card allowed must pay exactly what is left, or the sale could not be completed by
    // card. With a limit of 3 and 2 payments pending, n - qtd is 1 and the amount must equal the
    // balance. This holds for exchange-file clients only.
    if (EhTXT() && valor != saldo && n - qtd <= 1)
      throw EKvTEFDErro(QStringLiteral("Multiplos Cartões Limitado a %1 operações.").arg(n) + QStringLiteral("\r\n") +
                        QStringLiteral("Esta Operação TEF deve ser igual ao Saldo a Pagar"));
  }
}

bool TKvTEFDClass::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  LerRespostaRequisicao();
  // An approval of another amount than the one asked is refused and undone below.
  Resp->ConfereValorPedido(Valor);
  RegistrarLog(Name + QStringLiteral(" ProcessarRespostaPagamento: ") + Resp->Cabecalho + QStringLiteral(" - ") +
               QString::number(Resp->IdRequisicao) + QStringLiteral(" Indice: ") + IndiceECF + QStringLiteral(" Valor:") +
               textoValorTef(Valor));
  auto& pend = dono_->RespostasPendentes;
  const bool aprovada = Resp->TransacaoAprovada();
  // With 80.00 left, a request for 80.00 is the closing payment and one for 50.00 is not. This
  // only matters when the answer is refused.
  const bool ultimoPagamento = CentavosTef(Valor) >= CentavosTef(pend.SaldoRestante());
  if (aprovada) {
    // The index is set before CopiarResposta, so the copy on disk carries it as well.
    Resp->DefineIndiceECF(IndiceECF);
    CopiarResposta();
    Resp->ArqRespGP = EhTXT() ? ArqResp : QString();
    Resp->ViaClienteReduzida = dono_->ImprimirViaClienteReduzida;
    // A copy is stored because FinalizarResposta clears Resp. The list owns it through a pointer,
    // so copia stays valid if the list grows, but not once the entry is removed.
    pend.push_back(Resp->Copia());
    TKvTEFDResp* copia = pend.back().get();
    // When the owner does not register payments automatically, the loop is skipped and the payment
    // counts as done.
    bool feito = !dono_->AutoEfetuarPagamento();
    while (!feito) {
      // The lock is released only if it was not already on before this attempt, so a lock set by a
      // caller survives.
      const bool jaBloqueado = dono_->TecladoBloqueado();
      try {
        dono_->BloquearMouseTeclado(true);
        dono_->ECFPagamento(IndiceECF, Valor);
        pend.SaldoAPagar = MoedaDeCentavosTef(CentavosTef(pend.SaldoAPagar) - CentavosTef(Valor));
        // The new payment is already in the list, so the first one has a size of 1 and gets order
        // 2. Cheques printed in a report get 999 instead.
        copia->DefineOrdemPagamento(copia->Cabecalho == QLatin1String("CHQ") && dono_->CHQEmGerencial
                                        ? 999
                                        : int(pend.size()) + 1);
        if (!jaBloqueado) dono_->BloquearMouseTeclado(false);
        feito = true;
      } catch (const EKvTEFDECF&) {
        if (!jaBloqueado) dono_->BloquearMouseTeclado(false);
        if (dono_->DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) !=
            RespostaSimTef) {
          try {
            // Giving up cancels the coupon. An error from that is ignored, so the card
            // transactions are still undone after the loop.
            dono_->ComandarECF(opeCancelaCupom);
          } catch (...) {
          }
          break;
        }
      }
    }
    if (!feito) {
      // The whole list is undone, not just this payment, because the coupon it belonged to was
      // given up.
      dono_->CancelarTransacoesPendentes();
      return false;
    }
    FinalizarResposta(false);
    // Once nothing is left to pay, the coupon is closed first and the card receipts are printed
    // after it.
    if (dono_->AutoFinalizarCupom() && CentavosTef(pend.SaldoRestante()) <= 0) {
      dono_->FinalizarCupom(false);
      dono_->ImprimirTransacoesPendentes();
    }
    return true;
  }
  // Refused for a field that could not be read although the gateway approved it:
  // the transaction is undone there, so that the card is not charged for a
  // payment the till does not take.
  const bool desfazer = AprovadaPeloGatewayERecusada();
  ProcessarResposta();
  // Must come before FinalizarResposta, which clears the data that identifies the transaction, and
  // after ProcessarResposta, which has shown the reason.
  if (desfazer) NCNAtual();
  FinalizarResposta(true);
  // Asked only if the refused card should have closed the sale and others were already accepted.
  // Any answer but yes cancels the coupon and undoes those payments.
  if (ultimoPagamento && !pend.empty() &&
      dono_->DoExibeMsg(opmYesNo,
                        QStringLiteral("Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?")) !=
          RespostaSimTef) {
    dono_->ComandarECF(opeCancelaCupom);
    dono_->CancelarTransacoesPendentes();
  }
  return false;
}

bool TKvTEFDClass::AprovadaPeloGatewayERecusada() const {
  if (!Resp->Recusada()) return false;
  // The question is put to a copy with its refusals removed, so Resp stays refused for the steps
  // that follow.
  const auto peloGateway = Resp->Copia();
  peloGateway->LimpaRecusas();
  return peloGateway->TransacaoAprovada();
}

bool TKvTEFDClass::respostaComoADM() {
  LerRespostaRequisicao();
  // Both results are taken before ProcessarResposta, because printing can send a confirmation that
  // clears Resp.
  const bool r = Resp->TransacaoAprovada();
  // An administrative answer refused at the till is undone at the gateway as a
  // payment is: nothing of it printed, nothing left for the gateway to settle.
  const bool desfazer = AprovadaPeloGatewayERecusada();
  try {
    ProcessarResposta();
    if (desfazer) NCNAtual();
  } catch (...) {
    // The request is closed on the error path too, so its header and answer file do not linger.
    FinalizarResposta(true);
    throw;
  }
  FinalizarResposta(true);
  return r;
}

// No answer is read: the status file alone proves that the gateway is running.
void TKvTEFDClass::ATV() {
  IniciarRequisicao(QStringLiteral("ATV"));
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
}

bool TKvTEFDClass::ADM() {
  IniciarRequisicao(QStringLiteral("ADM"));
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  return respostaComoADM();
}

bool TKvTEFDClass::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int Moeda) {
  VerificarTransacaoPagamento(Valor);
  IniciarRequisicao(QStringLiteral("CRT"));
  Req.DefineDocumentoVinculado(DocumentoVinculado);
  Req.DefineValor(Valor);
  Req.DefineMoeda(Moeda);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  return ProcessarRespostaPagamento(IndiceECF, Valor);
}

bool TKvTEFDClass::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado,
                       const QString& CMC7, QChar TipoPessoa, const QString& DocumentoPessoa, const QDate& DataCheque,
                       const QString& Banco, const QString& Agencia, const QString& AgenciaDigito,
                       const QString& Conta, const QString& ContaDigito, const QString& NumeroCheque,
                       const QString& ChequeDigito, const QString&) {
  VerificarTransacaoPagamento(Valor);
  IniciarRequisicao(QStringLiteral("CHQ"));
  Req.DefineDocumentoVinculado(DocumentoVinculado);
  Req.DefineValor(Valor);
  Req.DefineCMC7(CMC7);
  // A blank or null person type leaves field 6 out of the request.
  if (TipoPessoa != QLatin1Char(' ') && !TipoPessoa.isNull()) Req.DefineTipoPessoa(TipoPessoa);
  Req.DefineDocumentoPessoa(DocumentoPessoa);
  Req.DefineDataCheque(DataCheque);
  Req.DefineBanco(Banco);
  Req.DefineAgencia(Agencia);
  Req.DefineAgenciaDigito(AgenciaDigito);
  Req.DefineConta(Conta);
  Req.DefineContaDigito(ContaDigito);
  Req.DefineNumeroCheque(NumeroCheque);
  Req.DefineChequeDigito(ChequeDigito);
  Req.DefineMoeda(0);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  // A consultation answered without receipt lines shows its text first.
  LerRespostaRequisicao();
  // LerRespostaRequisicao leaves the answer file in place, so ProcessarRespostaPagamento can read
  // the same answer again after the text has been shown.
  if (Resp->QuantidadeLinhas <= 0 && Resp->Status == QLatin1String("0") && !Resp->Recusada()) ProcessarResposta();
  return ProcessarRespostaPagamento(IndiceECF, Valor);
}

// Field 6 carries EntidadeCliente here, and the typed document comes back in field 7. It is copied
// out before FinalizarResposta clears Resp.
bool TKvTEFDClass::CDP(const QString& EntidadeCliente, QString& Resposta) {
  IniciarRequisicao(QStringLiteral("CDP"));
  Req.GravaInformacao(6, 0, EntidadeCliente);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  LerRespostaRequisicao();
  Resposta = Resp->DocumentoPessoa;
  const bool r = Resp->TransacaoAprovada();
  FinalizarResposta(true);
  return r;
}

// Unlike CRT, this is handled as an administrative operation: the balance is not checked and
// nothing joins the pending payments.
bool TKvTEFDClass::PRE(Currency Valor, const QString& DocumentoVinculado, int Moeda) {
  IniciarRequisicao(QStringLiteral("PRE"));
  Req.DefineDocumentoVinculado(DocumentoVinculado);
  Req.DefineValor(Valor);
  Req.DefineMoeda(Moeda);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  return respostaComoADM();
}

bool TKvTEFDClass::CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
                       const QString& CodigoAutorizacao) {
  IniciarRequisicao(QStringLiteral("CNC"));
  Req.DefineValor(Valor);
  Req.DefineRede(Rede);
  Req.DefineNSU(NSU);
  Req.DefineDataHoraComprovante(DataHoraTransacao);
  if (!CodigoAutorizacao.trimmed().isEmpty()) Req.DefineCodigoAutorizacao(CodigoAutorizacao);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  return respostaComoADM();
}

// Cancels the transaction now held in Resp. Its data is copied first, because IniciarRequisicao
// clears Resp before the fields are filled in.
bool TKvTEFDClass::CNCAtual() {
  const auto r = Resp->Copia();
  IniciarRequisicao(QStringLiteral("CNC"));
  Req.DefineDocumentoVinculado(r->DocumentoVinculado);
  Req.DefineValor(r->Valor);
  Req.DefineCMC7(r->CMC7.trimmed());
  if (r->TipoPessoa != QLatin1Char(' ')) Req.DefineTipoPessoa(r->TipoPessoa);
  Req.DefineDocumentoPessoa(r->DocumentoPessoa.trimmed());
  Req.DefineDataCheque(r->DataCheque);
  Req.DefineRede(r->Rede);
  Req.DefineNSU(r->NSU);
  Req.DefineDataHoraComprovante(r->DataHoraComprovante);
  Req.DefineCodigoAutorizacao(r->CodigoAutorizacao);
  Req.DefineBanco(r->Banco.trimmed());
  Req.DefineAgencia(r->Agencia.trimmed());
  Req.DefineAgenciaDigito(r->AgenciaDigito.trimmed());
  Req.DefineConta(r->Conta.trimmed());
  Req.DefineContaDigito(r->ContaDigito.trimmed());
  Req.DefineNumeroCheque(r->NumeroCheque.trimmed());
  Req.DefineChequeDigito(r->ChequeDigito.trimmed());
  Req.DefineMoeda(r->Moeda);
  AdicionarDadosAutomacao();
  FinalizarRequisicao();
  return respostaComoADM();
}

// Confirmations end with the status file and no answer is read, so receiving the acknowledgement
// is all that is checked.
void TKvTEFDClass::enviarConfirmacao(const QString& Cabecalho, const QString& Rede, const QString& NSU,
                                     const QString& Finalizacao, const QString& DocumentoVinculado) {
  IniciarRequisicao(Cabecalho);
  Req.DefineDocumentoVinculado(DocumentoVinculado);
  Req.DefineRede(Rede);
  Req.DefineNSU(NSU);
  Req.DefineFinalizacao(Finalizacao);
  FinalizarRequisicao();
}

void TKvTEFDClass::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
                       const QString& DocumentoVinculado) {
  enviarConfirmacao(QStringLiteral("CNF"), Rede, NSU, Finalizacao, DocumentoVinculado);
}

// Valor is not sent to the gateway; it only appears in the message, which leaves out an amount of
// zero and blank fields. For gpTefAuttar no message is shown here.
void TKvTEFDClass::NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
                       const QString& DocumentoVinculado) {
  enviarConfirmacao(QStringLiteral("NCN"), Rede, NSU, Finalizacao, DocumentoVinculado);
  if (Tipo == gpTefAuttar) return;
  QString detalhe;
  if (!Rede.trimmed().isEmpty()) detalhe += QStringLiteral("Rede: ") + Rede + QStringLiteral("\r\n");
  if (!NSU.trimmed().isEmpty()) detalhe += QStringLiteral("NSU: ") + NSU + QStringLiteral("\r\n");
  if (CentavosTef(Valor) != 0) detalhe += QStringLiteral("Valor: ") + textoValorTef(Valor);
  dono_->DoExibeMsg(opmOK, QStringLiteral("Última Transação TEF foi cancelada") +
                               (detalhe.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + detalhe));
}

void TKvTEFDClass::CNFAtual() {
  // CNF takes its texts by reference and IniciarRequisicao clears Resp before using them. Passing
  // the fields of Resp directly would send them empty; the same holds for NCNAtual.
  const auto r = Resp->Copia();
  CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
}

// Returns false without doing anything when there is no refusal. Otherwise the reason is read
// before NCNAtual, whose new request clears Resp.
bool TKvTEFDClass::DesfazRespostaRecusada() {
  const QString recusa = Resp->TextoRecusa();
  if (recusa.isEmpty()) return false;
  RegistrarLog(Name + QStringLiteral(" ") + recusa);
  dono_->DoExibeMsg(opmOK, recusa);
  NCNAtual();
  return true;
}

void TKvTEFDClass::NCNAtual() {
  const auto r = Resp->Copia();
  NCN(r->Rede, r->NSU, r->Finalizacao, r->Valor, r->DocumentoVinculado);
}

void TKvTEFDClass::ExibirMensagemPinPad(const QString&) {
  throw EKvTEFDErro(QStringLiteral("ExibirMensagemPinPad não disponível para: ") + Name);
}

void TKvTEFDClass::Inicializar() {
  if (inicializado_) return;
  for (const QString& a : {ArqTemp, ArqReq, ArqSTS}) ApagarArquivoTef(a);
  // Set before pending transactions are handled, because their CNF, NCN and CNC requests pass
  // through VerificarInicializado.
  inicializado_ = true;
  RegistrarLog(Name + QStringLiteral(" Inicializado"));
  if (QFileInfo::exists(ArqResp)) {
    Resp->LerArquivo(ArqResp);
    // The bars make the comparison exact: "FF" becomes "|FF|" and is found, while "F" or an empty
    // status is not. Only an answer with one of these two statuses is dropped; any other is left
    // for the handling of pending transactions.
    const QString s = QLatin1Char('|') + Resp->LeInformacao(9, 0).trimmed().toUpper() + QLatin1Char('|');
    if (QStringLiteral("|FF|101|").contains(s)) ApagarArquivoTef(ArqResp);
    Resp->Limpar();
  }
  TratarTransacoesPendentes(dono_->ConfirmarAntesDosComprovantes);
  VerificarAtivo();
}

void TKvTEFDClass::DesInicializar() {
  inicializado_ = false;
  RegistrarLog(Name + QStringLiteral(" DesInicializado"));
}

void TKvTEFDClass::AtivarGP() {
  if (GPExeName.trimmed().isEmpty())
    throw EKvTEFDErro(QStringLiteral("Nome do executável do Gerenciador Padrão não definido"));
  // The pause gives the started program time to come up before the caller sends it a request.
  VerificarInicializado();
  if (!kv::IniciaProcesso(GPExeName.trimmed(), GPExeArgs))
    throw EKvTEFDErro(QStringLiteral("Não foi possível iniciar o Gerenciador Padrão:\r\n") + GPExeName);
  dono_->Pausa(2000);
  dono_->RestaurarFocoAplicacao();
}

void TKvTEFDClass::VerificarAtivo() {
  try {
    ATV();
  } catch (const EKvTEFDGPNaoResponde&) {
    if (!AutoAtivarGP) throw;
    dono_->DoExibeMsg(opmOK, QStringLiteral("O Gerenciador Padrão não está ativo e será ativado automaticamente!"));
    AtivarGP();
    ATV();
  }
}

// ---------------------------------------------------------------- pending transactions (client side)

void TKvTEFDClass::ConfirmarTransacoesAnteriores() {
  RegistrarLog(QStringLiteral("ConfirmarTransacoesAnteriores"));
  for (auto& r : dono_->RespostasPendentes) {
    // Skips what is already confirmed, belongs to another client than the current one, or is not a
    // payment.
    if (r->ConfirmacaoEnviada || r->TipoGP != dono_->GP() || !EhPagamento(r->Cabecalho)) continue;
    CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
    // The mark is also written to the copy on disk. After a restart it decides whether the payment
    // is cancelled with CNC or, still unconfirmed, undone with NCN.
    r->DefineConfirmacaoEnviada(true);
    if (!r->ArqCopia.isEmpty()) r->Conteudo.GravarArquivo(r->ArqCopia, true);
    ApagarArquivoTef(r->ArqRespGP);
  }
}

// Decides what becomes of the transactions of an interrupted run. An ECF in state N, O, P or V, or
// one that cannot be read, leads to cancelling them; any other state, such as L, leads to
// confirming them and asking for a reprint. Without the query they are cancelled.
void TKvTEFDClass::TratarTransacoesPendentes(bool ConsultarECF) {
  if (ConsultarECF) {
    QChar e = QLatin1Char('O');
    try {
      e = dono_->EstadoECF();
    } catch (...) {
    }
    dono_->DefineGP(Tipo);
    if (e != QLatin1Char('N') && e != QLatin1Char('O') && e != QLatin1Char('P') && e != QLatin1Char('V')) {
      ConfirmarEReimprimirPendentes();
      return;
    }
  }
  CancelarTransacoesPendentesClass();
}

void TKvTEFDClass::ConfirmarEReimprimirPendentes() {
  const QStringList copias = CopiasPendentes();
  auto& pend = dono_->RespostasPendentes;
  pend.clear();
  QString nsus;
  // The copies left on disk and marked as handed to the till here: unmarked again
  // when the till refuses them, so a later start hands them over.
  CopiasMarcadasTef marcadas;
  int entreguesAntes = 0;
  for (const QString& arq : copias) {
    // The copy as confirmed: a try again after the confirmation (its copy not
    // rewritten or not removed) neither confirms it nor hands it on twice.
    std::unique_ptr<TKvTEFDResp> copia;
    bool removida = false;
    for (;;) {
      if (!QFileInfo::exists(arq)) {
        removida = true;
        break;
      }
      try {
        if (!copia) {
          Resp->LerArquivo(arq);
          // Copied before CNFAtual, because the confirmation request clears Resp.
          auto lida = Resp->Copia();
          if (!lida->ConfirmacaoEnviada && !lida->EntregueAoCaixa) {
            CNFAtual();
            lida->DefineConfirmacaoEnviada(true);
          }
          copia = std::move(lida);
          // The copy says so: a start after a failure below does not confirm it again.
          if (!copia->EntregueAoCaixa) copia->Conteudo.GravarArquivo(arq, true);
        }
        ApagarArquivoTef(arq);
        removida = true;
        break;
      } catch (const std::exception& e) {
        RegistrarLog(Name + QStringLiteral(" ConfirmarEReimprimirPendentes: ") + QString::fromUtf8(e.what()));
        if (!dono_->PerguntaTentarNovamente(QStringLiteral("Não foi possível confirmar a Transação TEF.\r\n") +
                                            QStringLiteral("Deseja tentar novamente ?")))
          break;
      }
    }
    // The confirmation did not succeed or the file was gone, so there is nothing to hand over; a
    // file still present waits for the next start.
    if (!copia) continue;
    // Handed to the till at an earlier start that could not remove it: only removed.
    if (copia->EntregueAoCaixa) {
      ++entreguesAntes;
      continue;
    }
    if (!removida) {
      // Left on disk: it says it was handed over before it is, or it waits for
      // the next start, which hands it over once.
      QString erro;
      if (!MarcaEntregueAoCaixa(arq, *copia, marcadas, erro)) {
        RegistrarLog(Name + QStringLiteral(" ConfirmarEReimprimirPendentes: ") + erro);
        continue;
      }
    }
    if (!copia->NSU.trimmed().isEmpty())
      nsus += QStringLiteral("NSU: ") + copia->NSU.trimmed() + QStringLiteral("\r\n");
    // Only the ownership moves, not the object, so the pointers held in marcadas stay valid.
    pend.push_back(std::move(copia));
  }
  if (dono_->OnDepoisConfirmarTransacoes && !pend.empty()) {
    try {
      dono_->OnDepoisConfirmarTransacoes(pend);
    } catch (...) {
      // The marks must be taken back before the list is cleared, since marcadas points to objects
      // owned by the list.
      DesmarcaEntreguesAoCaixa(marcadas);
      pend.clear();
      throw;
    }
  }
  pend.clear();
  // The message appears only if some copy was not handed over earlier: three copies with one
  // handed over show it, two with both handed over do not.
  if (copias.size() > entreguesAntes)
    dono_->DoExibeMsg(opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n(Para "
                                            "Cielo utilizar os 6 últimos dígitos.)")
                                 .arg(nsus));
}

void TKvTEFDClass::CancelarTransacoesPendentesClass() {
  RegistrarLog(Name + QStringLiteral(" CancelarTransacoesPendentesClass "));
  TKvTEFDRespostas cancelados;
  QStringList lista = CopiasPendentes();
  // Copies of transactions still unconfirmed come before confirmed payments.
  int i = 0, k = int(lista.size()) - 1;
  // Walks from the end, moving each unconfirmed copy to the front and leaving confirmed ones
  // behind. With A confirmed, B unconfirmed and C confirmed, C stays, B moves to the front, and
  // the order becomes B, A, C. A copy that cannot be read counts as unconfirmed.
  while (k > i) {
    bool confirmadaPagamento = false;
    try {
      Resp->LerArquivo(lista[k]);
      confirmadaPagamento = Resp->Cabecalho != QLatin1String("CNC") && Resp->Cabecalho != QLatin1String("ADM") &&
                            Resp->ConfirmacaoEnviada;
    } catch (...) {
    }
    if (confirmadaPagamento) {
      --k;
    } else {
      lista.move(k, i);
      ++i;
    }
  }
  // Only a file: a client whose ArqResp names a folder (D-TEF's receipts) has no answer file.
  if (QFileInfo(ArqResp).isFile()) lista << ArqResp;
  // The copy whose transaction was settled here but which could not be removed:
  // tried again, it is only removed, never undone or cancelled a second time.
  QString resolvida;
  while (!lista.isEmpty()) {
    const QString arq = lista.first();
    if (!QFileInfo::exists(arq)) {
      lista.removeFirst();
      continue;
    }
    try {
      if (arq == resolvida) {
        ApagarArquivoTef(arq);
        lista.removeFirst();
        continue;
      }
      Resp->LerArquivo(arq);
      // Confirmed and handed to the till at an earlier start that could not
      // remove it: its payment stands, the copy is only removed.
      if (Resp->EntregueAoCaixa) {
        ApagarArquivoTef(arq);
        lista.removeFirst();
        continue;
      }
      // Already handled: an exchange-file answer (or V$Pague's) is the same
      // transaction by network, NSU, control code and amount; a library's by
      // its linked document, which the library settles as a whole (the copy
      // then joins those cancelled).
      bool jaTratada = false, peloDocumento = false;
      for (const auto& c : cancelados) {
        if (dynamic_cast<const TKvTEFDRespTXT*>(c.get()) || Tipo == gpVeSPague) {
          jaTratada = c->Rede == Resp->Rede && c->NSU == Resp->NSU && c->Finalizacao == Resp->Finalizacao &&
                      CentavosTef(c->Valor) == CentavosTef(Resp->Valor);
        } else {
          jaTratada = peloDocumento = c->DocumentoVinculado == Resp->DocumentoVinculado;
        }
        if (jaTratada) break;
      }
      if (peloDocumento) cancelados.push_back(Resp->Copia());
      if (jaTratada) {
        ApagarArquivoTef(arq);
        lista.removeFirst();
        continue;
      }
      // Taken before CNCAtual or NCNAtual clears Resp; this copy is what the callbacks receive.
      auto copia = Resp->Copia();
      if (dono_->OnAntesCancelarTransacao) {
        // An error in the callback is ignored, so it cannot stop the cancellation.
        try {
          dono_->OnAntesCancelarTransacao(*copia);
        } catch (...) {
        }
      }
      bool ok = true;
      // A confirmed transaction needs a real cancellation through CNC, which the gateway can
      // refuse. An unconfirmed one, or a cheque, is undone with NCN.
      if (Resp->ConfirmacaoEnviada && Resp->Cabecalho != QLatin1String("CHQ")) {
        ok = CNCAtual();
        if (!ok && dono_->DoExibeMsg(opmYesNo, QStringLiteral("Não foi possível Cancelar a Transação TEF.\r\nDeseja "
                                                              "tentar novamente ?")) == RespostaSimTef)
          continue;
      } else {
        NCNAtual();
      }
      if (ok) cancelados.push_back(std::move(copia));
      // Set before the removal: if that throws and the operator tries again, only the removal is
      // repeated.
      resolvida = arq;
      ApagarArquivoTef(arq);
      lista.removeFirst();
    } catch (const std::exception& e) {
      RegistrarLog(Name + QStringLiteral(" CancelarTransacoesPendentesClass: ") + QString::fromUtf8(e.what()));
      if (!dono_->PerguntaTentarNovamente(QStringLiteral("Não foi possível desfazer a Transação TEF.\r\n") +
                                          QStringLiteral("Deseja tentar novamente ?")))
        lista.removeFirst();
    }
  }
  if (dono_->OnDepoisCancelarTransacoes) dono_->OnDepoisCancelarTransacoes(cancelados);
  if (Tipo == gpTefAuttar && !cancelados.empty())
    dono_->DoExibeMsg(opmOK, QStringLiteral("Transação TEF não Efetuada Reter o Cupom Fiscal!"));
}
