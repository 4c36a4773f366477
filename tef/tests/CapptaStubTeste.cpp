// A stand-in for the Cappta gateway library: it exports the nine entry points the
// client binds and does nothing. Built twice; the second build lacks
// IniciarMultiCartoes.
#define KV_CAPPTA_EXPORTA extern "C" __attribute__((visibility("default")))

KV_CAPPTA_EXPORTA int AutenticarPdv() { return 0; }
KV_CAPPTA_EXPORTA int CancelarPagamento() { return 0; }
KV_CAPPTA_EXPORTA int ConfirmarPagamentos() { return 0; }
KV_CAPPTA_EXPORTA int DesfazerPagamentos() { return 0; }
KV_CAPPTA_EXPORTA int EnviarParametro() { return 0; }
#ifndef KV_CAPPTA_SEM_MULTICARTOES
KV_CAPPTA_EXPORTA int IniciarMultiCartoes() { return 0; }
#endif
KV_CAPPTA_EXPORTA int PagamentoDebito() { return 0; }
KV_CAPPTA_EXPORTA int ReimprimirCupom() { return 0; }
KV_CAPPTA_EXPORTA int ReimprimirUltimoCupom() { return 0; }
