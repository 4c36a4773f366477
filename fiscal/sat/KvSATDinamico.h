#pragma once
// The binding of the SAT device maker's library, loaded at run time with dlopen
// (RTLD_NOW, RTLD_LOCAL) and its sixteen functions resolved by name: fifteen must be
// there, ConsultarUltimaSessaoFiscal may be missing. Every function returns the
// device's answer line, a zero-terminated 8-bit text that belongs to the library and
// is copied at once; texts go in as zero-terminated 8-bit strings (UTF-8), integers
// as 32-bit.
//
// The two bindings differ only in the calling convention of the library's functions.
// On x86-64 Linux there is one convention and they call alike; the attribute counts
// on a 32-bit x86 build.
#include <QByteArray>
#include <QString>

#include "fiscal/sat/KvSATClass.h"

#if defined(__i386__)
#define KV_SAT_CONV_CDECL __attribute__((cdecl))
#define KV_SAT_CONV_STDCALL __attribute__((stdcall))
#else
#define KV_SAT_CONV_CDECL
#define KV_SAT_CONV_STDCALL
#endif

// The library's function types under one calling convention.
#define KV_SAT_FUNCOES(Nome, CONV)                                                                      \
  struct Nome {                                                                                         \
    using AssociarAssinatura = const char*(CONV*)(int, const char*, const char*, const char*);          \
    using AtivarSAT = const char*(CONV*)(int, int, const char*, const char*, int);                      \
    using ComCodigo = const char*(CONV*)(int, const char*);                                             \
    using CancelarUltimaVenda = const char*(CONV*)(int, const char*, const char*, const char*);         \
    using ComTexto = const char*(CONV*)(int, const char*, const char*);                                 \
    using ConsultarNumeroSessao = const char*(CONV*)(int, const char*, int);                            \
    using ConsultarSAT = const char*(CONV*)(int);                                                       \
    using TrocarCodigoDeAtivacao = const char*(CONV*)(int, const char*, int, const char*, const char*); \
  };
KV_SAT_FUNCOES(TKvSATFuncoesCdecl, KV_SAT_CONV_CDECL)
KV_SAT_FUNCOES(TKvSATFuncoesStdcall, KV_SAT_CONV_STDCALL)
#undef KV_SAT_FUNCOES

// What both bindings share: the library handle, the sixteen function addresses and
// their loading.
class TKvSATDinamicoBase : public TKvSATClass {
public:
  explicit TKvSATDinamicoBase(TKvSAT* dono) : TKvSATClass(dono) {}
  ~TKvSATDinamicoBase() override;

  void LoadDLLFunctions() override;
  // Closes the library after emptying every function address.
  void UnloadDLLFunctions() override;
  // Binds one function unless bound already; raises when the file or the function
  // is missing.
  void LoadDLLFunction(const char* nome, void*& funcao);

protected:
  enum Funcao {
    fAssociarAssinatura,
    fAtivarSAT,
    fAtualizarSoftwareSAT,
    fBloquearSAT,
    fCancelarUltimaVenda,
    fComunicarCertificadoICPBRASIL,
    fConfigurarInterfaceDeRede,
    fConsultarNumeroSessao,
    fConsultarSAT,
    fConsultarStatusOperacional,
    fDesbloquearSAT,
    fEnviarDadosVenda,
    fExtrairLogs,
    fTesteFimAFim,
    fTrocarCodigoDeAtivacao,
    fConsultarUltimaSessaoFiscal,
    fTotal
  };
  void* funcoes_[fTotal] = {};
  void* biblioteca_ = nullptr;

  // The bound function; raises the load error when it is not (only the optional one
  // can be missing once initialised).
  void* funcao(Funcao f) const;
  QString resposta(const char* texto) const;
  static QByteArray oito(const QString& s) { return s.toUtf8(); }
};

// The command set over a function-type family.
template <class F>
class TKvSATDinamico : public TKvSATDinamicoBase {
public:
  using TKvSATDinamicoBase::TKvSATDinamicoBase;

  QString AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs) override {
    auto f = reinterpret_cast<typename F::AssociarAssinatura>(funcao(fAssociarAssinatura));
    return resposta(f(NumeroSessao(), oito(CodigoDeAtivacao()).constData(), oito(cnpjValue).constData(),
                      oito(assinaturaCNPJs).constData()));
  }
  QString AtivarSAT(int subComando, const QString& CNPJ, int cUF) override {
    auto f = reinterpret_cast<typename F::AtivarSAT>(funcao(fAtivarSAT));
    return resposta(f(NumeroSessao(), subComando, oito(CodigoDeAtivacao()).constData(), oito(CNPJ).constData(), cUF));
  }
  QString AtualizarSoftwareSAT() override { return comCodigo(fAtualizarSoftwareSAT); }
  QString BloquearSAT() override { return comCodigo(fBloquearSAT); }
  QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) override {
    auto f = reinterpret_cast<typename F::CancelarUltimaVenda>(funcao(fCancelarUltimaVenda));
    return resposta(f(NumeroSessao(), oito(CodigoDeAtivacao()).constData(), oito(chave).constData(),
                      oito(dadosCancelamento).constData()));
  }
  QString ComunicarCertificadoICPBRASIL(const QString& certificado) override {
    return comTexto(fComunicarCertificadoICPBRASIL, certificado);
  }
  QString ConfigurarInterfaceDeRede(const QString& dados) override {
    return comTexto(fConfigurarInterfaceDeRede, dados);
  }
  QString ConsultarNumeroSessao(int cNumeroDeSessao) override {
    auto f = reinterpret_cast<typename F::ConsultarNumeroSessao>(funcao(fConsultarNumeroSessao));
    return resposta(f(NumeroSessao(), oito(CodigoDeAtivacao()).constData(), cNumeroDeSessao));
  }
  QString ConsultarSAT() override {
    auto f = reinterpret_cast<typename F::ConsultarSAT>(funcao(fConsultarSAT));
    return resposta(f(NumeroSessao()));
  }
  QString ConsultarStatusOperacional() override { return comCodigo(fConsultarStatusOperacional); }
  QString DesbloquearSAT() override { return comCodigo(fDesbloquearSAT); }
  QString EnviarDadosVenda(const QString& dadosVenda) override { return comTexto(fEnviarDadosVenda, dadosVenda); }
  QString ExtrairLogs() override { return comCodigo(fExtrairLogs); }
  QString TesteFimAFim(const QString& dadosVenda) override { return comTexto(fTesteFimAFim, dadosVenda); }
  QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo) override {
    auto f = reinterpret_cast<typename F::TrocarCodigoDeAtivacao>(funcao(fTrocarCodigoDeAtivacao));
    const QByteArray codigo = oito(codigoDeAtivacao.isEmpty() ? CodigoDeAtivacao() : codigoDeAtivacao);
    const QByteArray novo = oito(novoCodigo);
    return resposta(f(NumeroSessao(), codigo.constData(), opcao, novo.constData(), novo.constData()));
  }
  QString ConsultarUltimaSessaoFiscal() override { return comCodigo(fConsultarUltimaSessaoFiscal); }

private:
  QString comCodigo(Funcao qual) {
    auto f = reinterpret_cast<typename F::ComCodigo>(funcao(qual));
    return resposta(f(NumeroSessao(), oito(CodigoDeAtivacao()).constData()));
  }
  QString comTexto(Funcao qual, const QString& texto) {
    auto f = reinterpret_cast<typename F::ComTexto>(funcao(qual));
    return resposta(f(NumeroSessao(), oito(CodigoDeAtivacao()).constData(), oito(texto).constData()));
  }
};
