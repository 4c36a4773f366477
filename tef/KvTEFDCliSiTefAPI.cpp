/*
 * Loads a native client library at run time, forwards calls to it, and turns the field lines
 * collected from its dialogue into a payment response. The handle, the table of entries and the
 * loaded flag are shared by the binding's methods; most forwarders load on first use and can
 * therefore raise EKvTEFErro, while the PIN pad reading just uses what is already loaded. A
 * dialogue goes from Inicia through repeated Continua calls to Finaliza, and the two message
 * functions turn result numbers into operator texts. The reader at the end needs no library: it
 * works on Conteudo alone, first line by line, then building the instalments from the totals.
 */
#include "tef/KvTEFDCliSiTefAPI.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace {

// The position of a name is its value in the enum Funcao, and loading, NomeFuncao and the
// forwarders index by it. A new function must take the same place in both lists; a swap would
// still resolve, but would call one function through the signature of another.
const char* const nomesFuncoesCliSiTef[] = {
    "ConfiguraIntSiTefInterativoEx", "IniciaFuncaoSiTefInterativo",  "ContinuaFuncaoSiTefInterativo",
    "FinalizaFuncaoSiTefInterativo", "EscreveMensagemPermanentePinPad", "ObtemQuantidadeTransacoesPendentes",
    "ValidaCampoCodigoEmBarras",     "EnviaRecebeSiTefDireto",       "VerificaPresencaPinPad",
    "ObtemDadoPinPadDiretoEx",       "LeDigitoPinPad"};

// A text piece padded with blanks on the right (or cut) to its width.
QByteArray pedacoPinPadCliSiTef(const char* Texto, int Largura) {
  // "DIGITE O CPF" (12 characters) at width 32 gets 20 blanks; a longer text loses its end, so the
  // pieces that follow keep their offsets.
  QByteArray b(Texto);
  if (b.size() > Largura) b.truncate(Largura);
  return b.leftJustified(Largura, ' ');
}

// One reading on the PIN pad. Min and Max are joined without padding, so they must be written with
// two digits; the other three are brought to 32, 16 and 17 bytes. A group thus takes 2 + 2 + 32 +
// 16 + 17 = 69 bytes.
struct GrupoPinPadCliSiTef {
  const char *Min, *Max, *Linha1, *Linha2, *Mascara;
};

// Puts a two-digit count before the groups: one group gives "01" and 71 bytes in all, two give
// "02" and 140 bytes.
QByteArray gruposPinPadCliSiTef(std::initializer_list<GrupoPinPadCliSiTef> Grupos) {
  QByteArray r = QByteArray::number(qsizetype(Grupos.size())).rightJustified(2, '0');
  for (const auto& g : Grupos)
    r += QByteArray(g.Min) + QByteArray(g.Max) + pedacoPinPadCliSiTef(g.Linha1, 32) + pedacoPinPadCliSiTef(g.Linha2, 16) +
         pedacoPinPadCliSiTef(g.Mascara, 17);
  return r;
}

// The text of a SiTef line taken back from its escaped form.
QString textoCampoCliSiTef(const QString& Valor) { return QString::fromLatin1(kvtef::Desescapa(Valor)); }

// The lines of a receipt copy: every line break becomes a line of its own.
QStringList linhasComprovanteCliSiTef(const QString& Texto) {
  QString t = Texto;
  // The pair must be replaced before the lone carriage return, or each "\r\n" would end up as two
  // breaks and add a blank line to the receipt.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList l = t.split(QLatin1Char('\n'));
  // A closing break ends the last line and starts no new one: "A\n\nB\n" gives "A", "" and "B". An
  // empty text splits into one empty piece, which is dropped here, so an empty receipt counts zero
  // lines.
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

}  // namespace

// Takes the positions below fTotalFuncoes; that last value is the size of the table and has no
// name.
const char* TKvTEFCliSiTefAPI::NomeFuncao(Funcao f) { return nomesFuncoesCliSiTef[f]; }

// DescarregarFuncoes does nothing unless loading was completed, hence the second test for an open
// handle. After a full release the handle is null, so it is not closed twice.
TKvTEFCliSiTefAPI::~TKvTEFCliSiTefAPI() {
  DescarregarFuncoes();
  // A load that stopped half-way keeps the library open for the next attempt.
  if (biblioteca_) dlclose(biblioteca_);
}

// A folder of blanks counts as none, and the bare name then has no slash, which makes dlopen
// search the system's library paths. "/opt/tef" and "/opt/tef/" both lead to
// "/opt/tef/CliSiTef32I.so" with the default name.
QString TKvTEFCliSiTefAPI::ArquivoBiblioteca() const {
  QString pasta = PastaBiblioteca.trimmed();
  if (pasta.isEmpty()) return NomeBiblioteca;
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta + NomeBiblioteca;
}

// Setting the present state again does nothing. Setting true runs the whole load, so this setter
// can raise EKvTEFErro.
void TKvTEFCliSiTefAPI::DefineInicializada(bool v) {
  if (v == carregada_) return;
  if (v) CarregarFuncoes();
  else DescarregarFuncoes();
}

// Can be repeated after a failure: the entries already found and the open handle are kept, and
// carregada_ turns true only once the whole table is filled. While a handle is open it is reused,
// so a new folder or file name takes effect at the next dlopen.
void TKvTEFCliSiTefAPI::CarregarFuncoes() {
  if (carregada_) return;
  // RTLD_NOW makes the library's own unresolved symbols fail here and not in the middle of a
  // payment; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
  if (!biblioteca_) biblioteca_ = dlopen(QFile::encodeName(ArquivoBiblioteca()).constData(), RTLD_NOW | RTLD_LOCAL);
  for (int i = 0; i < fTotalFuncoes; ++i) {
    if (funcoes_[i]) continue;
    if (biblioteca_) funcoes_[i] = dlsym(biblioteca_, nomesFuncoesCliSiTef[i]);
    // A file that could not be opened also ends here, because the entry stays empty: the message
    // then names the first function still unresolved, not the reason dlopen gave.
    if (!funcoes_[i])
      throw EKvTEFErro(QStringLiteral("Erro ao carregar a função:") + QLatin1String(nomesFuncoesCliSiTef[i]) +
                       QStringLiteral(" de: ") + NomeBiblioteca);
  }
  carregada_ = true;
}

void TKvTEFCliSiTefAPI::DescarregarFuncoes() {
  if (!carregada_) return;
  // The entries point into the library's code, so they are emptied along with closing it;
  // Resolvida and the forwarders then see null and not a stale address.
  for (auto& f : funcoes_) f = nullptr;
  if (biblioteca_) dlclose(biblioteca_);
  biblioteca_ = nullptr;
  carregada_ = false;
}

// The -1 for an empty entry has no text in MensagemErroConfiguracao, whose numbers are positive;
// MensagemErroRetorno does have one for it.
int TKvTEFCliSiTefAPI::ConfiguraIntSiTefInterativoEx(const QString& EnderecoIP, const QString& CodigoLoja,
                                                     const QString& NumeroTerminal, short Reservado,
                                                     const QString& ParametrosAdicionais) {
  CarregarFuncoes();
  auto f = entrada<FnConfiguraIntSiTefInterativoEx>(fConfiguraIntSiTefInterativoEx);
  if (!f) return -1;
  // The 8-bit copies are temporaries that live until the end of this statement. Keeping one of
  // these constData() pointers in a variable before the call would leave it dangling.
  return f(Oito(EnderecoIP).constData(), Oito(CodigoLoja).constData(), Oito(NumeroTerminal).constData(), Reservado,
           Oito(ParametrosAdicionais).constData());
}

// Opens a dialogue; its rounds are then run through ContinuaFuncaoSiTefInterativo. The amount
// crosses as text and must already be formatted, as nothing is converted here except the character
// set.
int TKvTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(int Modalidade, const QString& Valor, const QString& CupomFiscal,
                                                   const QString& DataFiscal, const QString& HoraFiscal,
                                                   const QString& Operador, const QString& Restricoes) {
  CarregarFuncoes();
  auto f = entrada<FnIniciaFuncaoSiTefInterativo>(fIniciaFuncaoSiTefInterativo);
  if (!f) return -1;
  return f(Modalidade, Oito(Valor).constData(), Oito(CupomFiscal).constData(), Oito(DataFiscal).constData(),
           Oito(HoraFiscal).constData(), Oito(Operador).constData(), Oito(Restricoes).constData());
}

// One round of the dialogue. The four references carry values both ways, and Buffer brings the
// host's answer in and the library's text out, so its content must not be cleared here.
int TKvTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(int& ProximoComando, int& TipoCampo, int& TamanhoMinimo,
                                                     int& TamanhoMaximo, QByteArray& Buffer, int TamanhoBuffer,
                                                     int Continua) {
  CarregarFuncoes();
  auto f = entrada<FnContinuaFuncaoSiTefInterativo>(fContinuaFuncaoSiTefInterativo);
  if (!f) return -1;
  // The library writes up to the size it is given; one more byte keeps a terminator.
  if (Buffer.size() < TamanhoBuffer + 1) Buffer.append(QByteArray(TamanhoBuffer + 1 - Buffer.size(), '\0'));
  // The library writes 16 bits through three of these pointers, so it gets real shorts and the
  // results are copied back; the address of an int would have just half of it written. Values
  // beyond 32767 do not fit on the way in.
  short proximo = short(ProximoComando), minimo = short(TamanhoMinimo), maximo = short(TamanhoMaximo);
  int tipo = TipoCampo;
  // The non-const data() first detaches Buffer from any QByteArray sharing its bytes, so the
  // library writes into this copy alone.
  const int r = f(&proximo, &tipo, &minimo, &maximo, Buffer.data(), TamanhoBuffer, Continua);
  ProximoComando = proximo;
  TipoCampo = tipo;
  TamanhoMinimo = minimo;
  TamanhoMaximo = maximo;
  return r;
}

// The library's function returns nothing, so 0 means only that the call was made, not that the
// confirmation or undoing succeeded.
int TKvTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(short Confirma, const QString& CupomFiscal,
                                                     const QString& DataFiscal, const QString& HoraFiscal,
                                                     const QString& ParamAdic) {
  CarregarFuncoes();
  auto f = entrada<FnFinalizaFuncaoSiTefInterativo>(fFinalizaFuncaoSiTefInterativo);
  if (!f) return -1;
  f(Confirma, Oito(CupomFiscal).constData(), Oito(DataFiscal).constData(), Oito(HoraFiscal).constData(),
    Oito(ParamAdic).constData());
  return 0;
}

int TKvTEFCliSiTefAPI::EscreveMensagemPermanentePinPad(const QString& Mensagem) {
  CarregarFuncoes();
  auto f = entrada<FnEscreveMensagemPermanentePinPad>(fEscreveMensagemPermanentePinPad);
  if (!f) return -1;
  return f(Oito(Mensagem).constData());
}

// Builds the request for one kind of document. The CNPJ is asked in two groups, 8 digits and then
// 6, which ObterDadoPinPad joins again into 14; an unknown type gives an empty request.
QByteArray TKvTEFCliSiTefAPI::EntradaPinPad(int TipoDocumento) {
  switch (TipoDocumento) {
    case 1: return gruposPinPadCliSiTef({{"11", "11", "DIGITE O CPF", "CONFIRME O CPF", "|xxx.xxx.xxx-xx"}});
    case 2:
      return gruposPinPadCliSiTef({{"08", "08", "CNPJ Entre os 8 digitos iniciais", " Confirma os 8 ?", "|xx.xxx.xxx/"},
                                   {"06", "06", "CNPJ Entre os 6 digitos finais", "Confirma os 6 ?", "|xxxx-xx"}});
    case 3: return gruposPinPadCliSiTef({{"11", "11", "NUMERO CELULAR", "CONFIRME NUMERO", "|(xx) xxxxx-xxxx"}});
    default: return {};
  }
}

// Dado is emptied first and filled only at the end, so an entry not loaded, an unknown type and a
// refusal by the library all look the same to the caller: an empty text.
void TKvTEFCliSiTefAPI::ObterDadoPinPad(int TipoDocumento, const QString& ChaveAcesso, const QString& Identificador,
                                        QString& Dado) {
  Dado.clear();
  auto f = entrada<FnObtemDadoPinPadDiretoEx>(fObtemDadoPinPadDiretoEx);
  if (!f) return;
  // From here on this local hides the member template of the same name, so the function pointer
  // has to be fetched before it.
  const QByteArray entrada = EntradaPinPad(TipoDocumento);
  if (entrada.isEmpty()) return;  // no such entry: counts as -1
  char saida[24] = {};
  if (f(Oito(ChaveAcesso).constData(), Oito(Identificador).constData(), entrada.constData(), saida) != 0) return;
  // Guarantees an end for the text even if all 24 bytes were filled, since it is next read as a
  // zero-terminated string.
  saida[23] = '\0';
  QString texto = DeOito(QByteArray(saida));
  while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
  // Skips the first 4 characters and takes at most 14, or 19 for a CNPJ; a shorter text gives what
  // there is.
  Dado = texto.mid(4, TipoDocumento == 2 ? 19 : 14);
  // Drops the two characters standing between the CNPJ's two parts: "aaaa12345678bb123456" was cut
  // to "12345678bb123456" and becomes "12345678123456".
  if (TipoDocumento == 2) Dado.remove(8, 2);
}

// Unlisted numbers give an empty text just as 0 does, so success must be judged by the number and
// not by an empty message.
QString TKvTEFCliSiTefAPI::MensagemErroConfiguracao(int Resultado) {
  switch (Resultado) {
    case 1: return QStringLiteral("Endereço IP inválido ou não resolvido");
    case 2: return QStringLiteral("Código da loja inválido");
    case 3: return QStringLiteral("Código de terminal inválido");
    case 6: return QStringLiteral("Erro na inicialização do TCP/IP");
    case 7: return QStringLiteral("Falta de memória");
    case 8: return QStringLiteral("Não encontrou a CliSiTef ou ela está com problemas");
    case 10:
      return QStringLiteral(
          "Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita) \r\nou o PinPad não está "
          "devidamente configurado no arquivo CliSiTef.ini \r\nou parâmetros IdLoja e IdTerminal inválidos");
    case 11: return QStringLiteral("Dados inválidos passados pela automação.");
    case 12:
      return QStringLiteral("Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).");
    case 13: return QStringLiteral("Caminho da DLL inválido (o caminho completo das bibliotecas está muito grande).");
    default: return {};
  }
}

// Apart from 0, every result has a text. Among the unlisted numbers the sign decides: -7 is
// reported as an internal error with "(-7)", and 51 as a refusal by the authorizer with "(51)".
QString TKvTEFCliSiTefAPI::MensagemErroRetorno(int Resultado) {
  switch (Resultado) {
    case 0: return {};
    case -1: return QStringLiteral("Módulo não inicializado");
    case -2: return QStringLiteral("Operação cancelada pelo operador");
    case -3: return QStringLiteral("Fornecido um código de função inválido");
    case -4: return QStringLiteral("Falta de memória para rodar a função");
    case -5: return QStringLiteral("Sem comunicação com o SiTef");
    case -6: return QStringLiteral("Operação cancelada pelo usuário no PinPad");
    case -8:
      return QStringLiteral(
          "A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada");
    case -9:
      return QStringLiteral(
          "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função iterativa");
    case -10: return QStringLiteral("Algum parâmetro obrigatório não foi passado pela automação comercial");
    case -12:
      return QStringLiteral(
          "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi executado até o "
          "final");
    case -13: return QStringLiteral("Documento fiscal não encontrado nos registros da CliSiTef.");
    case -15: return QStringLiteral("Operação cancelada pela automação comercial");
    case -20: return QStringLiteral("Parâmetro inválido passado para a função");
    case -21:
      return QStringLiteral(
          "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad.");
    case -25: return QStringLiteral("Erro no Correspondente Bancário: Deve realizar sangria.");
    case -30: return QStringLiteral("Erro de acesso a arquivo");
    case -40: return QStringLiteral("Transação negada pelo SiTef");
    case -41: return QStringLiteral("Dados inválidos");
    case -43: return QStringLiteral("Problema na execução de alguma das rotinas no pinpad");
    case -50: return QStringLiteral("Transação não segura");
    case -100: return QStringLiteral("Result interno do módulo");
    default:
      if (Resultado < 0) return QStringLiteral("Erros detectados internamente pela rotina (%1)").arg(Resultado);
      return QStringLiteral("Negada pelo autorizador (%1)").arg(Resultado);
  }
}

// ---------------------------------------------------------------- the SiTef response

void TKvTEFDRespCliSiTef::LerConteudo() { LerConteudoCliSiTef(*this); }

// Creates the same class and not the base one, so that LerConteudo on the copy still reads by the
// SiTef field numbers.
std::unique_ptr<TKvTEFDResp> TKvTEFDRespCliSiTef::Copia() const {
  auto r = std::make_unique<TKvTEFDRespCliSiTef>();
  r->Assign(*this);
  return r;
}

void LerConteudoCliSiTef(TKvTEFDRespCliSiTef& R) {
  using namespace kvtef;
  // Valor has to start from zero because fields 130 and 4029 add to it and subtract from it;
  // without this, reading the same content twice would count them twice.
  R.Valor = Currency();
  R.ComprovanteVia1.clear();
  R.ComprovanteVia2.clear();
  R.Debito = R.Credito = R.Digitado = false;
  const TKvTEFArquivo& c = R.Conteudo;
  // Finds a field by number and sequence anywhere in the content, whatever line the loop has
  // reached; an absent one gives an empty text.
  auto texto = [&](int Id, int Seq) {
    const int i = c.IndiceLinha(Id, Seq);
    if (i < 0) return QString();
    TKvTEFLinha l;
    l.DefineLinha(c.Linha(i));
    return textoCampoCliSiTef(l.Informacao);
  };
  auto soma = [](Currency a, Currency b) { return MoedaDeCentavosTef(CentavosTef(a) + CentavosTef(b)); };
  // For a field that is simply assigned, the last of several equal lines wins.
  for (const QString& linha : c.Linhas()) {
    TKvTEFLinha l;
    l.DefineLinha(linha);
    const QString v = textoCampoCliSiTef(l.Informacao);
    switch (l.Identificacao) {
      case 29: R.Digitado = v == QLatin1String("True"); break;
      case 100: {
        R.ModalidadePagto = v;
        bool ok = false;
        // The first two characters set the debit or credit flag, and the next two the form. "0203"
        // sets Credito, ModalidadeParcelamento 1 and FormaOperacao 2.
        const int tipo = v.left(2).toInt(&ok);
        if (ok && tipo == 1) R.Debito = true;
        if (ok && tipo == 2) R.Credito = true;
        // This reuses ok, so the flags above must be decided first. With "02" alone there is
        // nothing to convert, and the form falls back to 0.
        const int d = v.mid(2, 2).toInt(&ok);
        const int forma = ok ? d : 0;
        if (forma == 2) R.ModalidadeParcelamento = 2;
        else if (forma == 3) R.ModalidadeParcelamento = 1;
        // Form 0 gives 1, form 1 gives 3, forms 2 and 3 give 2, and any other form gives 0.
        R.FormaOperacao = forma == 0 ? 1 : forma == 1 ? 3 : (forma == 2 || forma == 3) ? 2 : 0;
        break;
      }
      case 101: R.ModalidadeExtenso = v; break;
      case 102: R.ModalidadeDescrita = v; break;
      // One moment fills all three fields; DataHoraHost is used again below as the base for
      // instalments without a due date.
      case 105: R.DataHoraComprovante = R.DataHoraHost = R.DataHoraLocal = TextoParaMomentoLongo(v); break;
      case 106: R.IdCarteiraDigital = v; break;
      case 107: R.NomeCarteiraDigital = v; break;
      case 120: R.Autenticacao = v; break;
      case 121: R.ComprovanteVia1 = linhasComprovanteCliSiTef(v); break;
      case 122: R.ComprovanteVia2 = linhasComprovanteCliSiTef(v); break;
      case 123:
        R.TipoTransacao = R.CampoInteiro32(v, l.Identificacao, l.Sequencia);
        break;
      case 130:
        R.Saque = R.CampoMoeda(v, l.Identificacao, l.Sequencia);
        // A withdrawal is part of the value. With 50,00 here and a discount of 10,00 in field
        // 4029, Valor becomes 40,00; the sums are done in whole cents to avoid rounding.
        R.Valor = soma(R.Valor, R.Saque);
        break;
      case 131: R.CodigoInstituicao = v; break;
      case 132: R.NomeBandeira = v; break;
      case 133: R.NSUTef = v; break;
      case 134: R.NSU = v; break;
      case 135: R.CodigoAutorizacao = v; break;
      case 136: R.NumeroCartao = v; break;
      case 139: R.ValorEntrada = R.CampoMoeda(v, l.Identificacao, l.Sequencia); break;
      case 140: R.DataEntrada = TextoParaData(v); break;
      case 156: R.Rede = v; break;
      case 157: R.Estabelecimento = v; break;
      case 158: R.CodigoRede = v; break;
      case 501:
        R.TipoPessoa = R.CampoInteiro(v, l.Identificacao, l.Sequencia) == 0 ? QLatin1Char('J') : QLatin1Char('F');
        break;
      case 502: R.DocumentoPessoa = v; break;
      case 504: R.TaxaServico = R.CampoMoeda(v, l.Identificacao, l.Sequencia); break;
      // Both fields set the same count, so if both are reported the later line decides.
      case 505:
      case 511:
        // The instalments are made one by one from this count.
        R.QuantidadeParcelas = R.CampoContagem(v, l.Identificacao, l.Sequencia, TKvTEFResp::MaximoParcelasTef);
        break;
      case 506: R.DataPreDatado = TextoParaData(v); break;
      case 515: R.DataHoraCancelada = TextoParaData(v).startOfDay(); break;
      case 516: R.NSUCancelado = v; break;
      case 527: R.DataVencimento = TextoParaData(v); break;
      case 584: R.QRCode = v; break;
      case 589: R.OperadoraCelular = v; break;
      case 590: R.NomeOperadoraCelular = v; break;
      case 591: R.ValorRecarga = R.CampoMoeda(v, l.Identificacao, l.Sequencia); break;
      case 592: R.TelefoneRecarga = v; break;
      // The value of this field is the number of a paid document, and its details are fetched with
      // that number as their sequence: 2 reads 600 to 624 at sequence 2. They may therefore stand
      // before or after this line.
      case 607: {
        const int n = R.CampoInteiro32(v, l.Identificacao, l.Sequencia);
        if (n == 1) {
          // Document 1 starts a new list, but the totals of fields 609 and 610 may already have
          // been read, so they are carried over the clear.
          const Currency t1 = R.CorrespondentesBancarios.Total1, t2 = R.CorrespondentesBancarios.Total2;
          R.CorrespondentesBancarios.clear();
          R.CorrespondentesBancarios.Total1 = t1;
          R.CorrespondentesBancarios.Total2 = t2;
        }
        TKvTEFRespCB cb;
        cb.DataVencimento = TextoParaData(texto(600, n));
        cb.ValorPago = R.CampoMoeda(texto(601, n), 601, n);
        cb.ValorOriginal = R.CampoMoeda(texto(602, n), 602, n);
        cb.Acrescimo = R.CampoMoeda(texto(603, n), 603, n);
        cb.Abatimento = R.CampoMoeda(texto(604, n), 604, n);
        cb.DataPagamento = TextoParaData(texto(605, n));
        cb.Texto3 = texto(611, n);
        cb.TipoDocumento = R.CampoInteiro32(texto(612, n), 612, n);
        cb.Texto2 = texto(623, n);
        cb.Texto1 = texto(624, n);
        R.CorrespondentesBancarios.push_back(cb);
        break;
      }
      case 609: R.CorrespondentesBancarios.Total1 = R.CampoMoeda(v, l.Identificacao, l.Sequencia); break;
      case 610: R.CorrespondentesBancarios.Total2 = R.CampoMoeda(v, l.Identificacao, l.Sequencia); break;
      case 613:
        R.CMC7 = v;
        // The cheque number is characters 21 to 26 of the CMC7; a text of 20 characters or fewer
        // leaves it empty.
        R.NumeroCheque = v.mid(20, 6);
        break;
      case 626: R.Banco = v; break;
      case 627: R.Agencia = v; break;
      case 628: R.AgenciaDigito = v; break;
      case 629: R.Conta = v; break;
      case 630: R.ContaDigito = v; break;
      case 950: R.NFCeSAT.CNPJCredenciadora = v; break;
      case 951: R.NFCeSAT.Bandeira = v; break;
      case 952: R.NFCeSAT.AutorizacaoCartao = v; break;
      case 953: R.NFCeSAT.CodigoCredenciadora = v; break;
      case 1002: R.NFCeSAT.ValidadeCartao = v; break;
      case 1003: R.NFCeSAT.NomePortador = v; break;
      case 1190: R.NFCeSAT.UltimosDigitos = v; break;
      case 4029:
        R.Desconto = R.CampoMoeda(v, l.Identificacao, l.Sequencia);
        // The discount lowers Valor at once, and the instalments are shared from the reduced
        // amount after the loop.
        R.Valor = MoedaDeCentavosTef(CentavosTef(R.Valor) - CentavosTef(R.Desconto));
        break;
      case 4153: R.ReferenciaExterna = v; break;
      // Hands over the line itself, whose text is still in its escaped form, unlike v.
      default: R.LerCampoExtra(l); break;
    }
  }
  // The longer of the two copies counts: 38 and 30 lines give 38. A single receipt line is enough
  // to ask for confirmation, while approval depends only on NSUTef being filled.
  R.QuantidadeLinhas = int(std::max(R.ComprovanteVia1.size(), R.ComprovanteVia2.size()));
  R.Confirmar = R.QuantidadeLinhas > 0;
  R.Aprovada = !R.NSUTef.isEmpty();

  // Instalments: the given dates and amounts; what the given amounts leave of
  // the value (never below zero) is shared among the others, each the rounded
  // share and the last of them what is left, so they add up to the value.
  R.Parcelas.clear();
  // Must come after the loop, as the count, Valor, NSU and DataHoraHost may arrive in any order.
  // Without a count the list stays empty.
  if (R.QuantidadeParcelas <= 0) return;
  std::vector<TKvTEFRespParcela> parcelas;
  qint64 dado = 0;
  int faltam = 0;
  for (int i = 1; i <= R.QuantidadeParcelas; ++i) {
    TKvTEFRespParcela p;
    // The first instalment takes its date directly and its amount from field 524; the others take
    // theirs from 525, and field 508 adds days to their date: 10 March and 5 days fall due on 15
    // March.
    if (i == 1) {
      p.Vencimento = TextoParaData(texto(140, 1));
      p.ValorParcela = R.CampoMoeda(texto(524, 1), 524, 1);
    } else {
      // No date given: the days alone are no due date.
      const QDate base = TextoParaData(texto(140, i));
      if (base.isValid()) p.Vencimento = base.addDays(R.CampoInteiro(texto(508, i), 508, i));
      p.ValorParcela = R.CampoMoeda(texto(525, i), 525, i);
    }
    if (p.NSUParcela.isEmpty()) p.NSUParcela = R.NSU;
    // Without a usable date, the due date is 30 days per instalment after the host's date: the
    // second falls 60 days later. If the host's date is also invalid, the due date stays invalid.
    if (!p.Vencimento.isValid()) p.Vencimento = R.DataHoraHost.date().addDays(30 * i);
    // An amount of zero counts as not given. This test and the one in the sharing loop must agree,
    // because that loop counts faltam down to find the last instalment to fill.
    if (CentavosTef(p.ValorParcela) > 0) dado += CentavosTef(p.ValorParcela);
    else ++faltam;
    parcelas.push_back(p);
  }
  // If the given amounts exceed the value, the remainder is zero and the others get 0,00 rather
  // than a negative amount.
  qint64 resto = std::max<qint64>(0, CentavosTef(R.Valor) - dado);
  // With all amounts given there is nothing to divide by, hence the test. For 100,00 in three
  // without amounts, the share is 3333 cents, giving 33,33, 33,33 and 33,34.
  const qint64 padrao = faltam > 0 ? qint64(std::llround(double(resto) / faltam)) : 0;
  for (TKvTEFRespParcela& p : parcelas) {
    if (CentavosTef(p.ValorParcela) <= 0) {
      // The limit by resto matters when the share was rounded up: 0,02 in four gives a share of 1
      // cent, and the instalments become 0,01, 0,01, 0,00 and 0,00 without going below zero.
      const qint64 parte = --faltam == 0 ? resto : std::min(padrao, resto);
      p.ValorParcela = MoedaDeCentavosTef(parte);
      resto -= parte;
    }
    R.Parcelas.push_back(p);
  }
}
