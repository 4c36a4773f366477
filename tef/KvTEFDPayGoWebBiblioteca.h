#pragma once
// What passes between the program and the PayGo Web client library: the capture
// record the library hands back when it needs data, and the signatures of its
// functions (zero-terminated byte strings, 16-bit return codes). The record is one
// packed little-endian block whose offsets are fixed; the checks below keep them.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PW_GetData {
  std::uint16_t wIdentificador;
  std::uint8_t bTipoDeDado;
  char szPrompt[84];
  std::uint8_t bNumOpcoesMenu;
  char vszTextoMenu[40][41];
  char vszValorMenu[40][256];
  char szMascaraDeCaptura[41];
  std::uint8_t bTiposEntradaPermitidos;
  std::uint8_t bTamanhoMinimo;
  std::uint8_t bTamanhoMaximo;
  std::uint32_t ulValorMinimo;
  std::uint32_t ulValorMaximo;
  std::uint8_t bOcultarDadosDigitados;
  std::uint8_t bValidacaoDado;
  std::uint8_t bAceitaNulo;
  char szValorInicial[41];
  std::uint8_t bTeclasDeAtalho;
  char szMsgValidacao[84];
  char szMsgConfirmacao[84];
  char szMsgDadoMaior[84];
  char szMsgDadoMenor[84];
  std::uint8_t bCapturarDataVencCartao;
  std::uint8_t bReservado[2];
  std::uint32_t ulTipoEntradaCartao;
  std::uint8_t bItemInicial;
  std::uint8_t bNumeroCapturas;
  char szMsgPrevia[84];
  std::uint8_t bTipoEntradaCodigoBarras;
  std::uint8_t bOmiteMsgAlerta;
  std::uint8_t bIniciaPelaEsquerda;
  std::uint8_t bNotificarCancelamento;
  std::uint8_t bAlinhaPelaDireita;
  // Not read from the library: the record's position in the array, written by the
  // program into its copy and passed as the capture index of the PIN-pad calls.
  std::uint8_t bIndice;
};
#pragma pack(pop)

static_assert(sizeof(PW_GetData) == 12500, "registro de captura do PayGo Web");
static_assert(offsetof(PW_GetData, bTipoDeDado) == 2);
static_assert(offsetof(PW_GetData, szPrompt) == 3);
static_assert(offsetof(PW_GetData, bNumOpcoesMenu) == 87);
static_assert(offsetof(PW_GetData, vszTextoMenu) == 88);
static_assert(offsetof(PW_GetData, vszValorMenu) == 1728);
static_assert(offsetof(PW_GetData, szMascaraDeCaptura) == 11968);
static_assert(offsetof(PW_GetData, bTiposEntradaPermitidos) == 12009);
static_assert(offsetof(PW_GetData, bTamanhoMinimo) == 12010);
static_assert(offsetof(PW_GetData, bTamanhoMaximo) == 12011);
static_assert(offsetof(PW_GetData, ulValorMinimo) == 12012);
static_assert(offsetof(PW_GetData, ulValorMaximo) == 12016);
static_assert(offsetof(PW_GetData, bOcultarDadosDigitados) == 12020);
static_assert(offsetof(PW_GetData, bValidacaoDado) == 12021);
static_assert(offsetof(PW_GetData, bAceitaNulo) == 12022);
static_assert(offsetof(PW_GetData, szValorInicial) == 12023);
static_assert(offsetof(PW_GetData, bTeclasDeAtalho) == 12064);
static_assert(offsetof(PW_GetData, szMsgValidacao) == 12065);
static_assert(offsetof(PW_GetData, szMsgConfirmacao) == 12149);
static_assert(offsetof(PW_GetData, szMsgDadoMaior) == 12233);
static_assert(offsetof(PW_GetData, szMsgDadoMenor) == 12317);
static_assert(offsetof(PW_GetData, bCapturarDataVencCartao) == 12401);
static_assert(offsetof(PW_GetData, ulTipoEntradaCartao) == 12404);
static_assert(offsetof(PW_GetData, bItemInicial) == 12408);
static_assert(offsetof(PW_GetData, bNumeroCapturas) == 12409);
static_assert(offsetof(PW_GetData, szMsgPrevia) == 12410);
static_assert(offsetof(PW_GetData, bTipoEntradaCodigoBarras) == 12494);
static_assert(offsetof(PW_GetData, bOmiteMsgAlerta) == 12495);
static_assert(offsetof(PW_GetData, bAlinhaPelaDireita) == 12498);
static_assert(offsetof(PW_GetData, bIndice) == 12499);

// The functions' signatures, as the library exports them (plain C functions,
// called through the pointers dlsym gives).
using PW_iInit_t = std::int16_t (*)(const char* pszWorkingDir);
using PW_iGetResult_t = std::int16_t (*)(std::uint16_t iInfo, char* pszData, std::uint32_t ulDataSize);
using PW_iNewTransac_t = std::int16_t (*)(std::uint8_t bOper);
using PW_iAddParam_t = std::int16_t (*)(std::uint16_t wParam, const char* pszValue);
using PW_iExecTransac_t = std::int16_t (*)(PW_GetData* vstParam, std::int16_t* piNumParam);
using PW_iConfirmation_t = std::int16_t (*)(std::uint32_t ulResult, const char* pszReqNum, const char* pszLocRef,
                                            const char* pszExtRef, const char* pszVirtMerch, const char* pszAuthSyst);
using PW_iSemArgumentos_t = std::int16_t (*)();
using PW_iPPEventLoop_t = std::int16_t (*)(char* pszDisplay, std::uint32_t ulDisplaySize);
using PW_iPPIndice_t = std::int16_t (*)(std::uint16_t uiIndex);
using PW_iPPDisplay_t = std::int16_t (*)(const char* pszMsg);
using PW_iPPGetUserData_t = std::int16_t (*)(std::uint16_t uiMessageId, std::uint8_t bMinLen, std::uint8_t bMaxLen,
                                             std::int16_t iToutSec, char* pszData);
