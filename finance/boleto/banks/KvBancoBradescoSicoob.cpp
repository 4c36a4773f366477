/*
 * Writes CNAB 400 remittances and reads CNAB 400 returns for slips that carry Bradesco's number
 * 237 while their files carry the correspondent's number 756. The 11-digit own number is assembled
 * in one place from the document's year, the agreement and the slip's number, and the check digit,
 * the printed field, the barcode and the detail record all start from it. Occurrence codes are
 * borrowed from TKvBancoBic and remittance codes from TKvBancoHSBC, with a few exceptions. Reading
 * a return checks the header first, then overwrites the beneficiary's data and refills the slip
 * list.
 */
#include "finance/boleto/banks/KvBancoBradescoSicoob.h"

#include <algorithm>
#include <vector>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoBic.h"
#include "finance/boleto/banks/KvBancoHSBC.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// The reasons this bank gives, by kind: the shared table's texts (but for the write-off
// at the branch's reason 0); any other reason is "Outros Motivos".
struct MotivosBradescoSicoob {
  TKvTipoOcorrencia tipo;
  std::vector<int> codigos;
};

// A reason must be listed under its own kind to get a text. Reason 14 is known for
// toRetornoBaixadoConformeInstrucoesAgencia but not for toRetornoBaixadoAutomaticamenteArquivo,
// where only 10 is. The order of the rows doesn't matter, as each kind has a single one.
const MotivosBradescoSicoob kMotivosBradescoSicoob[] = {
    {toRetornoAlteracaoOutrosDadosRejeitados,
     {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85}},
    {toRetornoBaixadoConformeInstrucoesAgencia, {0, 14, 15}},
    {toRetornoBaixadoAutomaticamenteArquivo, {10}},
    {toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
    {toRetornoComandoRecusado, {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
                                31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86}},
    {toRetornoDebitoTarifasCustas, {3, 4, 8}},
    {toRetornoDesagendamentoDebitoAutomatico, {81, 82}},
    {toRetornoEntradaRejeitadaCepIrregular, {48}},
    {toRetornoEntradaConfirmada,
     {0, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86}},
    {toRetornoEntradaRejeitada,
     {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75}},
};

// A kind of document not listed here isn't dropped: the detail record passes its text on to
// cnab::EspecieNoCampo.
const cnab::EspecieCodigo kEspeciesBradescoSicoob[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                       {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

// Used for both the payer and the guarantor; a kind that is neither of the two gives "00".
QString pessoaBradescoSicoob(TKvPessoa Pessoa) {
  return Pessoa == pFisica ? QStringLiteral("01") : Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("00");
}

}  // namespace

// Numero goes into the barcode, NumeroCorrespondente into the file header, and the return reader
// compares against the latter. The own number's 6 digits are only the slip's part; year and
// agreement are put in front when the number is written.
TKvBancoBradescoSICOOB::TKvBancoBradescoSICOOB(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 237;
  Digito = 2;
  Nome = QStringLiteral("Bradesco");
  TamanhoMaximoNossoNum = 6;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  NumeroCorrespondente = 756;
}

// No CNAB 240 remittance is offered.
bool TKvBancoBradescoSICOOB::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// Two digits of the document's year, three of the agreement and six of the number: a document of
// 2024, agreement 123 and number 45 give 24123000045. The document's date is thus part of the
// number, and moving it to another year changes the number, its digit and the barcode.
QString TKvBancoBradescoSICOOB::MontarNossoNumeroSemDigito(const TKvTitulo& Titulo) {
  TRegistroCnab r = Registro(11, QStringLiteral("nosso número"), &Titulo);
  return r.L(1, 2, FormataData(Titulo.DataDocumento, QStringLiteral("ddmmyy")).right(2))
      .N(3, 5, Cedente().Convenio.trimmed(), QStringLiteral("o convênio"))
      .N(6, 11, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .Texto();
}

QString TKvBancoBradescoSICOOB::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // The calculator is a shared object, so it is cleared before use and the last weight set after
  // that, not before.
  KvCalcDigito.Limpar();
  KvCalcDigito.PesoFinal = 7;
  // The 9 in front belongs to the calculation only and isn't written with the number.
  KvCalcDigito.Documento = u'9' + MontarNossoNumeroSemDigito(Titulo);
  KvCalcDigito.Calcular();
  const int r = KvCalcDigito.RestoDigito();
  // A remainder of 4 gives 7. Remainders 1 and 0 would give 10 and 11, which don't fit the single
  // position, hence "P" and "0".
  return r == 1 ? QStringLiteral("P") : r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

QString TKvBancoBradescoSICOOB::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // Twelve characters with no separator, the last of which may be the letter P.
  return MontarNossoNumeroSemDigito(Titulo) + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoBradescoSICOOB::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

QString TKvBancoBradescoSICOOB::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The base's due-date factor, which starts again at 1000 after 9999.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  // These are positions before the check digit is inserted, so from the fifth on they end up one
  // further right: the amount at 9 to 18 lands at 10 to 19. Positions 19 to 43 are the 25 of the
  // free field, and they take the own number without its digit, which could be a letter.
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(23, 24, SoDigitos(Titulo.Carteira()), QStringLiteral("a carteira"))
      .L(25, 35, MontarNossoNumeroSemDigito(Titulo))
      .N(36, 42, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .L(43, 43, QStringLiteral("0"));
  const QString corpo = r.Texto();
  // The digit is calculated over all 43 positions and then put in as the fifth, making 44.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes: Bic's, with the bank's changes ----

TKvTipoOcorrencia TKvBancoBradescoSICOOB::CodOcorrenciaToTipo(int Codigo) {
  // Code 29 is the one exception; the rest are Bic's.
  return Codigo == 29 ? toRetornoTipo206 : TKvBancoBic::TipoDoCodigo(Codigo);
}

QString TKvBancoBradescoSICOOB::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // The two types named here skip Bic's table and, like a type for which it gives a negative code,
  // end as "02".
  const int c =
      Tipo == toRetornoOcorrenciasPagador || Tipo == toRetornoEntradaConfirmada ? -1 : TKvBancoBic::CodigoDoTipo(Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoBradescoSICOOB::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // The text is found through the code, so a type that fell back to "02" also gets the text of
  // code 2.
  const int c = TipoOcorrenciaToCod(Tipo).toInt();
  return c == 29 ? QString() : TKvBancoBic::TextoDoCodigo(c);
}

QString TKvBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  for (const MotivosBradescoSicoob& m : kMotivosBradescoSicoob) {
    // Kind and reason must both match, or the search goes on and ends at the fallback below.
    if (m.tipo != Tipo || std::find(m.codigos.begin(), m.codigos.end(), Codigo) == m.codigos.end()) continue;
    if (Tipo == toRetornoBaixadoConformeInstrucoesAgencia && Codigo == 0) return QStringLiteral("00-Baixa Comandada");
    return MotivoRejeicaoCompartilhado(Tipo, Codigo);
  }
  return MotivoSemDescricao(Codigo);
}

TKvTipoOcorrencia TKvBancoBradescoSICOOB::CodOcorrenciaToTipoRemessa(int Codigo) {
  // The same class supplies the codes written in the detail record, which keeps reading and
  // writing on one table.
  return TKvBancoHSBC::TipoRemessaDoCodigo(Codigo);
}

// ---- CNAB 400 remittance ----

void TKvBancoBradescoSICOOB::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The record's own number is fixed at 000001, so the header must be the first line of the list;
  // the details then count on from 2.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 39, SoDigitos(c.Agencia() + c.AgenciaDigito), QStringLiteral("a agência e o dígito"))
      .N(40, 46, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .A(47, 76, c.Nome)
      .N(77, 79, NumeroCorrespondente, QStringLiteral("o banco correspondente"))
      .A(80, 94, QStringLiteral("BANCOOB"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 108)
      .L(109, 110, QStringLiteral("SX"))
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends one detail and, for a slip with two or more message lines, a second record with the
// further lines.
void TKvBancoBradescoSICOOB::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString movimento = TKvBancoHSBC::CodigoRemessaDoTipo(Titulo.OcorrenciaOriginal.Tipo);
  // A protest date on or before the due date is ignored, so the days written below don't run
  // backwards.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  const QString especie = Titulo.EspecieDoc.trimmed();
  // Null when the kind isn't in the table, which is why the field at 148 tests the pointer before
  // using it.
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesBradescoSicoob, especie);
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  const QStringList& msg = Titulo.Mensagem;

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .Zeros(2, 20)
      .N(21, 30, SoDigitos(c.Agencia() + c.AgenciaDigito), QStringLiteral("a agência e o dígito"))
      .N(31, 37, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .A(38, 62, Titulo.SeuNumero)
      .Zeros(63, 70)
      .L(71, 81, MontarNossoNumeroSemDigito(Titulo))
      .L(82, 82, CalcularDigitoVerificador(Titulo))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .L(94, 94, QStringLiteral("N"))
      .Brancos(95, 108)
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 147)
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // The chain is interrupted because 157 to 160 have three forms, and a protest wins over the
  // others: due on the 10th and protested on the 15th gives "0605". Without one, movement 31 takes
  // "9999" and the rest the title's two instructions. Each branch must fill all four positions.
  if (protesto)
    r.L(157, 158, QStringLiteral("06"))
        .N(159, 160, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else if (movimento == u"31") r.L(157, 160, QStringLiteral("9999"));
  else
    r.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  // Neighbourhood, city and state share the address field, having none of their own in this
  // record. value(0) gives an empty text when there is no message, where at(0) would need an
  // element.
  r.Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(193, 205)
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, pessoaBradescoSicoob(s.Pessoa))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(u' '))
      .A(315, 326, msg.value(0))
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .Brancos(335, 335)
      .N(336, 349, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .L(350, 351, pessoaBradescoSicoob(av.Pessoa))
      .A(352, 394, av.NomeAvalista)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  if (msg.size() < 2) {
    Remessa.append(detalhe);
    return;
  }
  // Lines 2 to 5 of the message; the first went into the detail.
  qint64 carteira = 0;
  // The result isn't tested, so the variable starts at 0 for a wallet that can't be read.
  LeInteiro(Titulo.Carteira().trimmed(), carteira);
  TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
  m.L(1, 1, QStringLiteral("2"));
  // Four blocks of 80: 2 to 81, 82 to 161, 162 to 241 and 242 to 321, where the blanks take over.
  // Missing lines come out empty, and a sixth line or later isn't written.
  for (int i = 0; i < 4; ++i) m.A(2 + 80 * i, 81 + 80 * i, msg.value(1 + i));
  m.Brancos(322, 366)
      .N(367, 369, carteira, QStringLiteral("a carteira"))
      .Zeros(370, 394)
      .N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
  // Neither record is in the list yet, hence the size plus two in this one's number. Appending
  // both only after both texts exist means an exception while building the message leaves no
  // detail without its partner.
  const QString mensagem = MaiusculasAZ(m.Texto());
  Remessa.append(detalhe);
  Remessa.append(mensagem);
}

// ---- CNAB 400 return ----

void TKvBancoBradescoSICOOB::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 makes an unreadable bank number fail the comparison as well. The list must
  // hold at least one line before this method is called.
  if (h.Inteiro(77, 3, -1) != NumeroCorrespondente)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  if (Linhas.size() < 2)
    throw EKvBoletoRecusa(
        QStringLiteral("Arquivo de retorno %1: só tem o header; falta a linha do cedente").arg(arquivo.Nome));
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(101, TamanhoAgencia);
  const QString digitoAgencia = h.Texto(105, 1);
  const QString conta = h.Aparado(106, TamanhoConta);
  const QString digitoConta = h.Texto(113, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // The beneficiary's document isn't in the header but in the second line, which the loop below
  // reads again as a title.
  const TLinhaRetorno segunda(Linhas.at(1), arquivo, 2);
  const QString documento = segunda.Texto(4, 14);
  const qint64 inscricao = segunda.Inteiro(2, 2, 0);
  // The header names the beneficiary by his branch and account, the account's digit
  // in a place of its own.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  // Comes before the beneficiary is overwritten and the list cleared, so a file refused here
  // hasn't yet replaced either of them.
  ValidarDadosRetorno(agencia, conta, false, documento);
  c.Nome = nome;
  // The kind first, the document being validated as the kind it is.
  c.TipoInscricao = inscricao == 1 ? pFisica : pJuridica;
  c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  c.AgenciaDigito = digitoAgencia;
  c.SetConta(conta);
  c.ContaDigito = digitoConta;
  b.ListadeBoletos.Clear();
  // Skips the header and the last line: of five lines, the second to the fourth are read. A file
  // of two lines passes the checks but yields no titles.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.Tipo = tipo;
    // The code as read is kept beside the type, since several codes could lead to one type.
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Occurrence 19 carries a one-letter answer instead of reasons. Anything but "A", a blank
    // included, is described as discarded, while the letter itself is stored as read.
    if (ocorrencia == 19) {
      const QString resposta = l.Texto(295, 1);
      t->MotivoRejeicaoComando.append(resposta);
      t->DescricaoMotivoRejeicaoComando.append(resposta == u"A" ? QStringLiteral("A - Aceito")
                                                                : QStringLiteral("D - Desprezado"));
    } else {
      // For these occurrences a first reason of 00 has a meaning to look up; for the others it
      // means there is none.
      const bool sempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                          ocorrencia == 15 || ocorrencia == 17;
      // Five reasons of two digits, at 319, 321, 323, 325 and 327. Outside the occurrences above,
      // "0000000000" gives a single "00" with "Sem Motivo", and "1600000000" gives 16 alone, zeros
      // after the first place being skipped. Each branch appends to both lists, so a reason and
      // its text share an index.
      for (int m = 0; m < 5; ++m) {
        const int motivo = int(l.InteiroEstrito(319 + 2 * m, 2, QStringLiteral("o motivo")));
        if (m == 0 && !sempre && motivo == 0) {
          t->MotivoRejeicaoComando.append(QStringLiteral("00"));
          t->DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
        } else if ((m == 0 && sempre) || motivo != 0) {
          t->MotivoRejeicaoComando.append(l.Texto(319 + 2 * m, 2));
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
      }
    }
    t->SeuNumero = l.Texto(38, 25);
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->NumeroDocumento = l.Texto(117, 10);
    // A day of 00 means no due date was sent, and the title's own is left untouched.
    if (l.Texto(147, 2) != u"00") t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->SetCarteira(l.Texto(108, 1));
    // Only the last six digits are taken, the slip's own part; in the remittance they stand at
    // these same positions, after the year and agreement at 71 to 75.
    t->SetNossoNumero(l.Texto(76, 6));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // A field of zeros leaves the credit date unset.
    if (l.Inteiro(296, 6, 0) != 0) t->DataCredito = l.Data(296, 6, ano);
  }
}

}  // namespace kvboleto
