#pragma once
// What the bank classes of banks/ share: their code tables as constant arrays (a code
// and its kind, a code and its text) with their lookups, the document kinds of the
// CNAB 240 layouts, the start of a CNAB 240 detail segment and the code a return line
// gives, and the reading of the standard segments U and W of a CNAB 240 return.
#include <QString>

#include <cstddef>
#include <iterator>

#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvBoletoTipos.h"
#include "finance/boleto/KvRegistroCnab.h"

namespace kvboleto::cnab {

struct CodigoTipo {
  int codigo;
  TKvTipoOcorrencia tipo;
};

struct TextoCodigo {
  int codigo;
  const char16_t* texto;
};

// The kind of the first row of the code; false when the table lacks the code.
template <std::size_t N>
bool TipoDoCodigo(const CodigoTipo (&Tabela)[N], int Codigo, TKvTipoOcorrencia& Tipo) {
  for (const CodigoTipo& c : Tabela)
    if (c.codigo == Codigo) {
      Tipo = c.tipo;
      return true;
    }
  return false;
}

// The code of the first row of the kind; -1 when the table lacks the kind.
template <std::size_t N>
int CodigoDoTipo(const CodigoTipo (&Tabela)[N], TKvTipoOcorrencia Tipo) {
  for (const CodigoTipo& c : Tabela)
    if (c.tipo == Tipo) return c.codigo;
  return -1;
}

// The text of the code; null when the table lacks the code.
template <std::size_t N>
const char16_t* TextoDoCodigo(const TextoCodigo (&Tabela)[N], int Codigo) {
  for (const TextoCodigo& t : Tabela)
    if (t.codigo == Codigo) return t.texto;
  return nullptr;
}

// The two-digit movement code of a remittance kind; "01" (a registration) when the
// table lacks the kind.
template <std::size_t N>
QString CodigoMovimento(const CodigoTipo (&Tabela)[N], TKvTipoOcorrencia Tipo) {
  const int c = CodigoDoTipo(Tabela, Tipo);
  return c < 0 ? QStringLiteral("01") : QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
}

// A bank's tables by layout: the layout's own table first, then the common one.
// The kind of a code (toRetornoOutrasOcorrencias when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
TKvTipoOcorrencia TipoPorLayout(bool Cnab240, const CodigoTipo (&T240)[A], const CodigoTipo (&T400)[B],
                                const CodigoTipo (&Comum)[C], int Codigo) {
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  const bool achou = Cnab240 ? TipoDoCodigo(T240, Codigo, t) : TipoDoCodigo(T400, Codigo, t);
  return achou || TipoDoCodigo(Comum, Codigo, t) ? t : toRetornoOutrasOcorrencias;
}

// The code of a kind (-1 when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
int CodigoPorLayout(bool Cnab240, const CodigoTipo (&T240)[A], const CodigoTipo (&T400)[B],
                    const CodigoTipo (&Comum)[C], TKvTipoOcorrencia Tipo) {
  const int c = Cnab240 ? CodigoDoTipo(T240, Tipo) : CodigoDoTipo(T400, Tipo);
  return c >= 0 ? c : CodigoDoTipo(Comum, Tipo);
}

// The text of a code (null when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
const char16_t* TextoPorLayout(bool Cnab240, const TextoCodigo (&T240)[A], const TextoCodigo (&T400)[B],
                               const TextoCodigo (&Comum)[C], int Codigo) {
  const char16_t* t = Cnab240 ? TextoDoCodigo(T240, Codigo) : TextoDoCodigo(T400, Codigo);
  return t ? t : TextoDoCodigo(Comum, Codigo);
}

// A document kind and its code in a bank's CNAB 400 table.
struct EspecieCodigo {
  const char* especie;
  const char* codigo;
};

// The code of the kind (compared exactly); null when the table lacks it.
template <std::size_t N>
const char* CodigoDaEspecie(const EspecieCodigo (&Tabela)[N], const QString& Especie) {
  for (const EspecieCodigo& e : Tabela)
    if (Especie == QLatin1String(e.especie)) return e.codigo;
  return nullptr;
}

// The document kinds of the CNAB 240 layouts in the order of their codes: "CH" is 01,
// "DM" 02, ..., "DD" 24, "CPR" 25. A bank takes the first ones its layout lists.
inline constexpr const char* kEspecies240[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE",
                                               "NCI", "NCR", "NP",  "NPR", "TM", "TS", "NS", "RC",  "FAT",
                                               "ND",  "AP",  "ME",  "PC",  "NF", "DD", "CPR"};

// The two-digit code of a kind among the first `Ultimo` of kEspecies240; empty when
// it is not one of them.
inline QString CodigoEspecie240(const QString& Especie, int Ultimo, Qt::CaseSensitivity Caso = Qt::CaseSensitive) {
  for (int i = 0; i < Ultimo && i < int(std::size(kEspecies240)); ++i)
    if (Especie.compare(QLatin1String(kEspecies240[i]), Caso) == 0)
      return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
  return QString();
}

// The kind of a code among the first `Ultimo` of kEspecies240; empty for another code.
inline QString EspecieDoCodigo240(qint64 Codigo, int Ultimo) {
  return Codigo >= 1 && Codigo <= Ultimo && Codigo <= qint64(std::size(kEspecies240))
             ? QString::fromLatin1(kEspecies240[Codigo - 1])
             : QString();
}

// A branch or account digit as stored and trimmed, "0" when there is none (a digit
// of more than one character is refused by TRegistroCnab::Digito).
inline QString DigitoOuZero(const QString& Digito) {
  return Digito.trimmed().isEmpty() ? QStringLiteral("0") : Digito.trimmed();
}

// Who issues and sends the slips, as a refusal names it.
inline QString NomeEmissao(TKvResponEmissao Emissao) {
  switch (Emissao) {
    case tbCliEmite: return QStringLiteral("emitido pelo cliente");
    case tbBancoEmite: return QStringLiteral("emitido pelo banco");
    case tbBancoReemite: return QStringLiteral("reemitido pelo banco");
    case tbBancoNaoReemite: return QStringLiteral("não reemitido pelo banco");
    case tbBancoPreEmite: return QStringLiteral("pré-emitido pelo banco");
  }
  return QString();
}

// A person's kind in the one position of a CNAB 240 segment: "1" a person, "2" a
// company, "9" any other kind.
inline QString Pessoa240(TKvPessoa Pessoa) {
  return Pessoa == pFisica ? QStringLiteral("1") : Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// The occurrence code of a return line as read, "00" when it is blank.
inline QString CodigoLido(const TLinhaRetorno& Linha, int De) {
  const QString c = Linha.Texto(De, 2);
  return c.trimmed().isEmpty() ? QStringLiteral("00") : c;
}

// Positions 1 to 17 of a segment: bank, lot 0001, record kind 3, the record's number
// in the lot, the segment's letter, a blank and the movement code.
inline void InicioSegmento240(TRegistroCnab& R, int Banco, int Registro, const QString& Segmento,
                              const QString& Movimento) {
  R.N(1, 3, Banco, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("3"))
      .N(9, 13, Registro, QStringLiteral("o número do registro"))
      .L(14, 14, Segmento)
      .Brancos(15, 15)
      .N(16, 17, Movimento, QStringLiteral("o código de movimento"));
}

// Positions 1 to 17 of a collection batch header: bank, lot 0001, record kind 1,
// operation "R", service "01", two blanks, the batch layout's version and a blank.
inline void InicioHeaderLote240(TRegistroCnab& R, int Banco, int VersaoLote) {
  R.N(1, 3, Banco, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, VersaoLote, QStringLiteral("a versão do lote"))
      .Brancos(17, 17);
}

// Positions 1 to 23 of a batch trailer: bank, lot 0001, record kind 5, blanks and
// the batch's records.
inline void InicioTrailerLote240(TRegistroCnab& R, int Banco, int Registros) {
  R.N(1, 3, Banco, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("5"))
      .Brancos(9, 17)
      .N(18, 23, Registros, QStringLiteral("a quantidade de registros do lote"));
}

// Positions 1 to 29 of a file trailer: bank, lot 9999, record kind 9, blanks, one
// batch and the file's records.
inline void InicioTrailerArquivo240(TRegistroCnab& R, int Banco, int Registros) {
  R.N(1, 3, Banco, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, Registros, QStringLiteral("a quantidade de registros do arquivo"));
}

// A segment U of the standard layout: interest, discount, rebate, IOF, amount paid,
// amount credited, other expenses and credits, and the dates of the occurrence and of
// the credit when they are given.
inline void LeSegmentoU(const TLinhaRetorno& L, TKvTitulo& T, int AnoAtual) {
  T.ValorMoraJuros = L.Valor(18, 15);
  T.ValorDesconto = L.Valor(33, 15);
  T.ValorAbatimento = L.Valor(48, 15);
  T.ValorIOF = L.Valor(63, 15);
  T.ValorPago = L.Valor(78, 15);
  T.ValorRecebido = L.Valor(93, 15);
  T.ValorOutrasDespesas = L.Valor(108, 15);
  T.ValorOutrosCreditos = L.Valor(123, 15);
  if (L.Inteiro(138, 6, 0) != 0) T.DataOcorrencia = L.Data(138, 8, AnoAtual);
  if (L.Inteiro(146, 6, 0) != 0) T.DataCredito = L.Data(146, 8, AnoAtual);
}

// A segment W: its reason (positions 29-30, a number or the file is refused) as read,
// with the bank's text for the kind of the segment's own code.
inline void LeSegmentoW(TKvBancoClass& Banco, const TLinhaRetorno& L, TKvTitulo& T) {
  const int motivo = int(L.InteiroEstrito(29, 2, QStringLiteral("o motivo")));
  T.MotivoRejeicaoComando.append(L.Texto(29, 2));
  T.DescricaoMotivoRejeicaoComando.append(
      Banco.CodMotivoRejeicaoToDescricao(Banco.CodOcorrenciaToTipo(int(L.Inteiro(16, 2, 0))), motivo));
}

// The reasons of the FEBRABAN CNAB 240 layout that several banks return with these texts:
// a registration or instruction refused (1 to 68),
inline constexpr TextoCodigo kMotivosRejeicao240[] = {
    {1, u"CODIGO DO BANCO INVALIDO"},
    {2, u"CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, u"CODIGO DE SEGMENTO INVALIDO"},
    {4, u"CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {5, u"CODIGO DE MOVIMENTO INVALIDO"},
    {6, u"TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, u"AGENCIA/CONTA/DV INVALIDO"},
    {8, u"NOSSO NUMERO INVALIDO"},
    {9, u"NOSSO NUMERO DUPLICADO"},
    {10, u"CARTEIRA INVALIDA"},
    {11, u"FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
    {12, u"TIPO DE DOCUMENTO INVALIDO"},
    {13, u"IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"},
    {14, u"IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"},
    {15, u"CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"},
    {16, u"DATA DE VENCIMENTO INVALIDA"},
    {17, u"DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, u"VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {19, u"TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, u"VALOR DO TITULO INVALIDO"},
    {21, u"ESPECIE DO TITULO INVALIDO"},
    {22, u"ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"},
    {23, u"ACEITE INVALIDO"},
    {24, u"DATA DA EMISSÃO INVALIDA"},
    {25, u"DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {26, u"CODIGO DE JUROS E MORA INVALIDO"},
    {27, u"VALOR/TAXA JUROS INVALIDO"},
    {28, u"CODIGO DO DESCONTO INVALIDO"},
    {29, u"VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"},
    {30, u"DESCONTO A CONCEDER NAO CONFERE"},
    {31, u"CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, u"VALOR DO IOF INVALIDO"},
    {33, u"VALOR DO ABATIMENTO INVALIDO"},
    {34, u"VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"},
    {35, u"VALOR A CONCEDER NAO CONFERE"},
    {36, u"CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, u"CODIGO PARA PROTESTO INVALIDO"},
    {38, u"PRAZO PARA PROTESTO INVALIDO"},
    {39, u"PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, u"TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, u"PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"},
    {42, u"CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {43, u"PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {44, u"CODIGO DA MOEDA INVALIDO"},
    {45, u"NOME DO SACADO NAO INFORMADO"},
    {46, u"TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"},
    {47, u"ENDEREÇO DO SACADO NÃO INFORMADO"},
    {48, u"CEP INVALIDO"},
    {49, u"CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"},
    {50, u"CEP REFERENTE A UM BANCO CORRESPODENTE"},
    {51, u"CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"},
    {52, u"UNIDADE DA FEDERAÇÃO INVALIDA"},
    {53, u"TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"},
    {54, u"SACADOR AVALISTA NAO INFORMADO"},
    {55, u"NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"},
    {56, u"CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"},
    {57, u"CODIGO DA MULTA INVALIDO"},
    {58, u"DATA DA MULTA INVALIDA"},
    {59, u"VALOR PERCENTUAL DA MULTA INVALIDA"},
    {60, u"MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, u"ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"},
    {62, u"TIPO IMPRESSÃO INVALIDA"},
    {63, u"ENTRADA TITULO JA CADASTRADO"},
    {64, u"NUMERO LINHA INVALIDO"},
    {65, u"CODIGO BANCO PARA DEBITO INVALIDO"},
    {66, u"AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, u"DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, u"DEBITO AUTOMATICO AGENDADO"},
};
// a settlement's channel (1 to 8) and a write-off's cause (9 to 15),
inline constexpr TextoCodigo kMotivosLiquidacaoBaixa240[] = {
    {1, u"POR SALDO"},
    {2, u"POR CONTA"},
    {3, u"NO PROPRIO BANCO"},
    {4, u"COMPENSAÇÃO ELETRONICA"},
    {5, u"COMPENSAÇÃO CONVENCIONAL"},
    {6, u"POR MEIO ELETRÔNICO"},
    {7, u"DEPOIS DE FERIADO LOCAL"},
    {8, u"EM CARTÓRIO"},
    {9, u"COMANDADA BANCO"},
    {10, u"COMANDADA CLIENTE ARQUIVO"},
    {11, u"COMANDADA CLIENTE ONLINE"},
    {12, u"DECURSO PRAZO CLIENTE"},
    {13, u"DECURSO PRAZO BANCO"},
    {14, u"PROTESTADO"},
    {15, u"TITULO EXCLUIDO"},
};
// and the fees and costs charged (1 to 20).
inline constexpr TextoCodigo kMotivosTarifa240[] = {
    {1, u"TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, u"TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, u"TARIFA DE SUSTAÇÃO"},
    {4, u"TARIFA DE PROTESTO"},
    {5, u"TARIFA DE OUTRAS INSTRUÇOES"},
    {6, u"TARIFA DE OUTRAS OCORRENCIAS"},
    {7, u"TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, u"CUSTAS DE PROTESTO"},
    {9, u"CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, u"CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, u"CUSTAS DE EDITAL"},
    {12, u"TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, u"TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, u"TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, u"TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, u"TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, u"TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, u"TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, u"TARIFA SOBRE ARQUIVO MENSAL"},
    {20, u"TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// A bank's return table read both ways with its defaults: the kind of a code (`Outro`
// when the table lacks it), the two-digit code of a kind (`Outro` when the table lacks
// it), and the text of the code a kind writes (empty when the texts lack it).
template <std::size_t N>
TKvTipoOcorrencia TipoOuOutro(const CodigoTipo (&Tabela)[N], int Codigo, TKvTipoOcorrencia Outro) {
  TKvTipoOcorrencia t = Outro;
  return TipoDoCodigo(Tabela, Codigo, t) ? t : Outro;
}
template <std::size_t N>
QString CodigoOuOutro(const CodigoTipo (&Tabela)[N], TKvTipoOcorrencia Tipo, const QString& Outro) {
  const int c = CodigoDoTipo(Tabela, Tipo);
  return c < 0 ? Outro : QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
}
template <std::size_t N>
QString DescricaoDoCodigo(const TextoCodigo (&Tabela)[N], const QString& Codigo) {
  const char16_t* t = TextoDoCodigo(Tabela, Codigo.toInt());
  return t ? QString::fromUtf16(t) : QString();
}

// The amounts of a standard CNAB 400 return detail, 13 positions each: IOF (215),
// rebate (228), discount (241), amount received (254) and interest (267); with other
// expenses (189) and other credits (280) for the banks that give them.
inline void LeValoresCobranca400(const TLinhaRetorno& L, TKvTitulo& T) {
  T.ValorIOF = L.Valor(215, 13);
  T.ValorAbatimento = L.Valor(228, 13);
  T.ValorDesconto = L.Valor(241, 13);
  T.ValorRecebido = L.Valor(254, 13);
  T.ValorMoraJuros = L.Valor(267, 13);
}
inline void LeValores400(const TLinhaRetorno& L, TKvTitulo& T) {
  T.ValorOutrasDespesas = L.Valor(189, 13);
  LeValoresCobranca400(L, T);
  T.ValorOutrosCreditos = L.Valor(280, 13);
}

// The five two-character reasons of a segment T from position De: each one not blank
// is kept as read, with the bank's text for the title's kind and the reason's number
// (0 when it is not one).
inline void LeMotivosT(TKvBancoClass& Banco, const TLinhaRetorno& L, TKvTitulo& T, int De) {
  for (int m = 0; m < 5; ++m) {
    const QString motivo = L.Texto(De + 2 * m, 2);
    if (motivo.trimmed().isEmpty()) continue;
    T.MotivoRejeicaoComando.append(motivo);
    T.DescricaoMotivoRejeicaoComando.append(
        Banco.CodMotivoRejeicaoToDescricao(T.OcorrenciaOriginal.Tipo, int(L.Inteiro(De + 2 * m, 2, 0))));
  }
}

// The remainder modulo 11 of the digits weighted 9, 8, ..., 2 from the rightmost one
// and again from 9 (the own-number digit of the banks that print the remainder).
inline int RestoPesos9a2(const QString& Digitos) {
  int soma = 0, peso = 9;
  for (int i = Digitos.size() - 1; i >= 0; --i) {
    soma += Digitos.at(i).digitValue() * peso;
    peso = peso == 2 ? 9 : peso - 1;
  }
  return soma % 11;
}

// The payer's or beneficiary's postal code as its digits, zero-filled by the record;
// refused when the digits exceed the eight of a CEP.
inline QString CepDigitos(TRegistroCnab& R, int De, int Ate, const QString& Cep, const QString& Campo) {
  const QString d = SoDigitos(Cep);
  if (d.size() > 8) R.Recusa(De, Ate, Campo, QStringLiteral("tem mais de oito dígitos"));
  return d;
}

// A document kind the bank's table has no code for goes in the detail as it is: one
// longer than the field would reach the bank cut ("DMI" as "DM", "FAT" as "FA"), a
// kind the beneficiary never chose, so the title is refused naming it.
inline QString EspecieNoCampo(TRegistroCnab& R, int De, const QString& Especie) {
  QString e = Especie;
  while (e.endsWith(u' ')) e.chop(1);
  const int Ate = De + 1;
  if (e.size() > 2)
    R.Recusa(De, Ate, QStringLiteral("a espécie do documento \"%1\"").arg(TextoArquivoBanco(e.trimmed())),
             QStringLiteral("não tem código no banco nem cabe em duas posições"));
  return Especie;
}

// The start of a CNAB 400 return that several banks share: the header's bank at 77-79
// (another number refuses the file with `Recusa`), its company code (from 27,
// `TamanhoCodigo` positions) and name (47-76), both trimmed, and the beneficiary's
// registration kind (2-3) and document (7-17 for a person, else 4-17) of the first
// detail.
struct Cabecalho400 {
  QString codigo, nome, documento;
  int inscricao = 0;
};
inline Cabecalho400 LeCabecalho400(const QStringList& Linhas, const ArquivoRetorno& Arquivo, int Banco, int TamanhoCodigo,
                                   const QString& Recusa) {
  const TLinhaRetorno h(Linhas.at(0), Arquivo, 1);
  if (h.Inteiro(77, 3, -1) != Banco) throw EKvBoletoRecusa(Recusa);
  const TLinhaRetorno segunda(Linhas.at(1), Arquivo, 2);
  Cabecalho400 c;
  c.codigo = h.Aparado(27, TamanhoCodigo);
  c.nome = h.Aparado(47, 30);
  c.inscricao = int(segunda.Inteiro(2, 2, 0));
  c.documento = c.inscricao == 1 ? segunda.Texto(7, 11) : segunda.Texto(4, 14);
  return c;
}

// The beneficiary of a CNAB 400 return: the file's company code must be `Codigo`
// (else "Código da Empresa do arquivo inválido."), unless the component takes the
// beneficiary from the file, when its document, code and name are the file's; its
// registration kind is always the file's.
inline void CedenteRetorno400(TKvBoleto& B, const Cabecalho400& Cab, const QString& Codigo) {
  TKvCedente& c = B.Cedente;
  if (!B.LeCedenteRetorno && Cab.codigo != Codigo)
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido."));
  c.TipoInscricao = Cab.inscricao == 1 ? pFisica : pJuridica;
  if (!B.LeCedenteRetorno) return;
  c.SetCNPJCPF(Cab.documento);
  c.CodigoCedente = Cab.codigo;
  c.Nome = Cab.nome;
}

// A new title of a CNAB 400 return detail with what stands where these banks put it:
// the kind of the code at 109-110 and the code as read, the occurrence date
// (111-116), the due date (147-152, unless "00") and the amount (153-165).
inline TKvTitulo& TituloRetorno400(TKvBancoClass& Banco, TKvBoleto& B, const TLinhaRetorno& L, int AnoAtual) {
  TKvTitulo& t = *B.CriarTituloNaLista();
  t.OcorrenciaOriginal.Tipo = Banco.CodOcorrenciaToTipo(int(L.Inteiro(109, 2, 0)));
  t.OcorrenciaOriginal.CodigoLido = CodigoLido(L, 109);
  t.DataOcorrencia = L.Data(111, 6, AnoAtual);
  if (L.Texto(147, 2) != u"00") t.SetVencimento(L.Data(147, 6, AnoAtual));
  t.SetValorDocumento(L.Valor(153, 13));
  return t;
}

// The own-number digit of the Bradesco family: modulo 11 over the document with the
// weights 2 to 7 from the rightmost digit; a remainder of 1 gives "P", 0 gives "0",
// another r gives 11 - r.
inline QString DigitoBradesco(TKvCalcDigito& Calc, const QString& Documento) {
  Calc.Limpar();
  Calc.PesoFinal = 7;
  Calc.Documento = Documento;
  Calc.Calcular();
  const int r = Calc.RestoDigito();
  return r == 1 ? QStringLiteral("P") : r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

// The free field of a Bradesco slip (25 digits): the branch (4), the wallet (2), the
// own number (with the document's year in front when one is given) and the last seven
// digits of the account, then "0". A value that does not fit refuses the slip.
inline QString CampoLivreBradesco(const QString& NomeBanco, const TKvTitulo& Titulo, const TKvCedente& Cedente,
                                  const QString& Ano) {
  TRegistroCnab r(25, NomeBanco, QStringLiteral("campo livre"), [&Titulo] { return Titulo.Identificacao(); });
  r.N(1, 4, SoDigitos(Cedente.Agencia()), QStringLiteral("a agência"))
      .N(5, 6, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"));
  if (!Ano.isEmpty()) r.N(7, 8, Ano, QStringLiteral("o ano do documento"));
  return r.N(7 + int(Ano.size()), 17, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(18, 24, SoDigitos(Cedente.Conta()).right(7), QStringLiteral("a conta"))
      .L(25, 25, QStringLiteral("0"))
      .Texto();
}

// A modulo-10 digit: weights 2 and 1 from the rightmost digit, a product above 9
// counting as the sum of its digits, 10 minus the remainder, 0 for 10.
inline QString DigitoModulo10(TKvCalcDigito& Calc, const QString& Documento) {
  Calc.Limpar();
  Calc.Modulo10();
  Calc.Documento = Documento;
  Calc.Calcular();
  return QString::number(Calc.DigitoFinal());
}

// A CNAB 400 payer kind in two positions: "01" a person, "02" a company, `Outro`
// for any other kind.
inline QString Pessoa400(TKvPessoa Pessoa, const char* Outro) {
  return Pessoa == pFisica ? QStringLiteral("01") : Pessoa == pJuridica ? QStringLiteral("02") : QString::fromLatin1(Outro);
}

// The invoice records "4" of a CNAB 400 detail: the title's invoices in groups of
// three, each group one record with three 80-position blocks at 2-81, 82-161 and
// 162-241 (number, amount, issue date, key; an empty block is 15 blanks and 65 zeros),
// blanks to 394 and the record's sequence number. The records go as built.
inline void RegistrosNotas400(const QString& NomeBanco, const TKvTitulo& Titulo, QStringList& Remessa) {
  const int n = Titulo.ListaDadosNFe.Count();
  for (int g = 0; g < n; g += 3) {
    TRegistroCnab r(400, NomeBanco, QStringLiteral("notas fiscais"), [&Titulo] { return Titulo.Identificacao(); });
    r.L(1, 1, QStringLiteral("4"));
    for (int k = 0; k < 3; ++k) {
      const int de = 2 + 80 * k;
      if (g + k < n) {
        const TKvDadosNFe& nf = *Titulo.ListaDadosNFe.GetItem(g + k);
        r.A(de, de + 14, nf.NumNFe)
            .Valor(de + 15, de + 27, nf.ValorNFe, QStringLiteral("o valor da nota fiscal"))
            .Data(de + 28, de + 35, nf.EmissaoNFe, QStringLiteral("ddmmyyyy"))
            .N(de + 36, de + 79, nf.ChaveNFe.trimmed(), QStringLiteral("a chave da nota fiscal"));
      } else {
        r.Brancos(de, de + 14).Zeros(de + 15, de + 79);
      }
    }
    r.Brancos(242, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(r.Texto());
  }
}

}  // namespace kvboleto::cnab
